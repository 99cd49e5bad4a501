// MessageAreaRecord206: one message area of MSG.XBD in versions 2.06 to
// 2.25, 272 bytes. MSG.XBD lives in the message directory; each area's
// header file (".HDR") and text file (".MSG") are named by AreaFileName.
#pragma once

#include <cstddef>

#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

struct MessageAreaRecord206 {
  Byte AreaNumber;
  String<30> AreaName;  // "*" marks a free slot; "*" and "$" have no files
  Integer AreaUserNumber;
  Byte AreaUserSlot;
  Boolean AreaSwitchA;
  Boolean AreaSwitchB;
  Boolean AreaSwitchC;
  Byte AreaByteA;
  Byte AreaByteB;
  Byte AreaByteC;
  Word AreaWordA;
  Word AreaWordB;
  String<8> AreaFileName;  // base name, without extension
  Word AreaWordC;
  String<8> AreaTextA;
  String<40> AreaTextLines[5];  // elements 1..5
  Byte AreaByteD;
  Byte AreaByteE;
};
static_assert(sizeof(MessageAreaRecord206) == 272);
static_assert(alignof(MessageAreaRecord206) == 1);

inline constexpr std::size_t kMessageAreaRecord206Size = 272;

inline constexpr FieldInfo kMessageAreaRecord206Fields[] = {
    XBD_FIELD(MessageAreaRecord206, AreaNumber, 0),      XBD_FIELD(MessageAreaRecord206, AreaName, 1),
    XBD_FIELD(MessageAreaRecord206, AreaUserNumber, 32), XBD_FIELD(MessageAreaRecord206, AreaUserSlot, 34),
    XBD_FIELD(MessageAreaRecord206, AreaSwitchA, 35),    XBD_FIELD(MessageAreaRecord206, AreaSwitchB, 36),
    XBD_FIELD(MessageAreaRecord206, AreaSwitchC, 37),    XBD_FIELD(MessageAreaRecord206, AreaByteA, 38),
    XBD_FIELD(MessageAreaRecord206, AreaByteB, 39),      XBD_FIELD(MessageAreaRecord206, AreaByteC, 40),
    XBD_FIELD(MessageAreaRecord206, AreaWordA, 41),      XBD_FIELD(MessageAreaRecord206, AreaWordB, 43),
    XBD_FIELD(MessageAreaRecord206, AreaFileName, 45),   XBD_FIELD(MessageAreaRecord206, AreaWordC, 54),
    XBD_FIELD(MessageAreaRecord206, AreaTextA, 56),      XBD_FIELD(MessageAreaRecord206, AreaTextLines, 65),
    XBD_FIELD(MessageAreaRecord206, AreaByteD, 270),     XBD_FIELD(MessageAreaRecord206, AreaByteE, 271),
};
static_assert(CoversRecord(kMessageAreaRecord206Fields, sizeof(MessageAreaRecord206)));

inline constexpr Layout kMessageAreaRecord206Layout{"MessageAreaRecord206", sizeof(MessageAreaRecord206),
                                                    kMessageAreaRecord206Fields};

}  // namespace xbd
