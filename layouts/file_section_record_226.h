// FileSectionRecord226: one file section of MAINFILE.XBD in version 2.26,
// 333 bytes.
#pragma once

#include <cstddef>

#include "layouts/file_section_record_225.h"
#include "layouts/layout_notes.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

struct FileSectionRecord226 {
  Word SectionWordA;
  String<30> SectionName;  // "*" and "$" have no transfer section file
  Integer SectionUserNumber;
  String<30> SectionUserName;
  String<8> SectionDate;
  String<20> SectionDir;  // prefix of the transfer section file, as stored
  String<8> SectionFileName;
  Word SectionWordB;
  String<8> SectionTextA;
  Byte SectionFlags;
  Byte SectionByteB;
  Byte SectionByteA;
  String<40> SectionTextLines[5];  // elements 1..5
  Byte SectionByteC;
  Byte Reserved325[8];
};
static_assert(sizeof(FileSectionRecord226) == 333);

inline constexpr FieldInfo kFileSectionRecord226Fields[] = {
    XBD_FIELD(FileSectionRecord226, SectionWordA, 0),
    XBD_FIELD(FileSectionRecord226, SectionName, 2),
    XBD_FIELD(FileSectionRecord226, SectionUserNumber, 33),
    XBD_FIELD(FileSectionRecord226, SectionUserName, 35),
    XBD_FIELD(FileSectionRecord226, SectionDate, 66),
    XBD_FIELD(FileSectionRecord226, SectionDir, 75),
    XBD_FIELD(FileSectionRecord226, SectionFileName, 96),
    XBD_FIELD(FileSectionRecord226, SectionWordB, 105),
    XBD_FIELD(FileSectionRecord226, SectionTextA, 107),
    XBD_FIELD(FileSectionRecord226, SectionFlags, 116),
    XBD_FIELD(FileSectionRecord226, SectionByteB, 117),
    XBD_FIELD(FileSectionRecord226, SectionByteA, 118),
    XBD_FIELD(FileSectionRecord226, SectionTextLines, 119),
    XBD_FIELD(FileSectionRecord226, SectionByteC, 324),
    XBD_FIELD(FileSectionRecord226, Reserved325, 325),
};
static_assert(CoversRecord(kFileSectionRecord226Fields, sizeof(FileSectionRecord226)));

inline constexpr Layout kFileSectionRecord226Layout{"FileSectionRecord226", sizeof(FileSectionRecord226),
                                                    kFileSectionRecord226Fields};

inline constexpr const char* kFileSectionRecord226FlagBytes[] = {"SectionFlags"};
// CONVERT builds these from FileSectionRecord225 fields of other names
// (bits 1 and 2 of SectionFlags come from the system record).
inline constexpr FieldSource kFileSectionRecord226Sources[] = {
    {"SectionUserName", {"SectionUserNumber", "SectionUserSlot"}},  // looked up in Primary.ndx
    {"SectionFlags", {"SectionSwitchA", "SectionDir"}},
};
inline constexpr LayoutNotes kFileSectionRecord226Notes{
    kFileSectionRecord226FlagBytes, {}, &kFileSectionRecord225Layout, kFileSectionRecord226Sources};

}  // namespace xbd
