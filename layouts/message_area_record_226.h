// MessageAreaRecord226: one message area of MSG.XBD in version 2.26, 384
// bytes. The file always holds 250 of them, one per area slot.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "layouts/message_area_record_206.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

inline constexpr int kMessageAreaSlots = 250;

struct MessageAreaRecord226 {
  Byte AreaNumber;
  String<30> AreaName;  // "*" marks a free slot; "*" and "$" have no files
  Integer AreaUserNumber;
  Byte AreaUserSlot;
  String<30> AreaUserName;
  String<8> AreaDate;  // from the first record of the area's header file
  Byte AreaFlags;
  Byte AreaByteA;
  Byte AreaByteB;
  Byte AreaByteC;
  Word AreaWordA;
  Word AreaWordB;
  String<8> AreaFileName;  // base name of the area's .HDR and .MSG files
  String<64> AreaMessageDir;
  Word AreaWordC;
  String<8> AreaTextA;
  String<40> AreaTextLines[5];  // elements 1..5
  Byte AreaByteD;
  Byte AreaByteE;
  Byte Reserved375;
  Byte AreaByteF;
  Byte Reserved377[7];
};
static_assert(sizeof(MessageAreaRecord226) == 384);

inline constexpr FieldInfo kMessageAreaRecord226Fields[] = {
    XBD_FIELD(MessageAreaRecord226, AreaNumber, 0),      XBD_FIELD(MessageAreaRecord226, AreaName, 1),
    XBD_FIELD(MessageAreaRecord226, AreaUserNumber, 32), XBD_FIELD(MessageAreaRecord226, AreaUserSlot, 34),
    XBD_FIELD(MessageAreaRecord226, AreaUserName, 35),   XBD_FIELD(MessageAreaRecord226, AreaDate, 66),
    XBD_FIELD(MessageAreaRecord226, AreaFlags, 75),      XBD_FIELD(MessageAreaRecord226, AreaByteA, 76),
    XBD_FIELD(MessageAreaRecord226, AreaByteB, 77),      XBD_FIELD(MessageAreaRecord226, AreaByteC, 78),
    XBD_FIELD(MessageAreaRecord226, AreaWordA, 79),      XBD_FIELD(MessageAreaRecord226, AreaWordB, 81),
    XBD_FIELD(MessageAreaRecord226, AreaFileName, 83),   XBD_FIELD(MessageAreaRecord226, AreaMessageDir, 92),
    XBD_FIELD(MessageAreaRecord226, AreaWordC, 157),     XBD_FIELD(MessageAreaRecord226, AreaTextA, 159),
    XBD_FIELD(MessageAreaRecord226, AreaTextLines, 168), XBD_FIELD(MessageAreaRecord226, AreaByteD, 373),
    XBD_FIELD(MessageAreaRecord226, AreaByteE, 374),     XBD_FIELD(MessageAreaRecord226, Reserved375, 375),
    XBD_FIELD(MessageAreaRecord226, AreaByteF, 376),     XBD_FIELD(MessageAreaRecord226, Reserved377, 377),
};
static_assert(CoversRecord(kMessageAreaRecord226Fields, sizeof(MessageAreaRecord226)));

inline constexpr Layout kMessageAreaRecord226Layout{"MessageAreaRecord226", sizeof(MessageAreaRecord226),
                                                    kMessageAreaRecord226Fields};

inline constexpr const char* kMessageAreaRecord226FlagBytes[] = {"AreaFlags"};
// CONVERT builds these from MessageAreaRecord206 fields of other names.
// AreaDate comes from the area's header file and AreaMessageDir from the
// system record, no field of the old area.
inline constexpr FieldSource kMessageAreaRecord226Sources[] = {
    {"AreaUserName", {"AreaUserNumber", "AreaUserSlot"}},  // looked up in Primary.ndx
    {"AreaFlags", {"AreaSwitchA", "AreaSwitchB", "AreaSwitchC", "AreaNumber"}},
};
inline constexpr LayoutNotes kMessageAreaRecord226Notes{
    kMessageAreaRecord226FlagBytes, {}, &kMessageAreaRecord206Layout, kMessageAreaRecord226Sources};

}  // namespace xbd
