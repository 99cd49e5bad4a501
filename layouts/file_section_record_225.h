// FileSectionRecord225: one file section of MAINFILE.XBD before version
// 2.26, 79 bytes.
#pragma once

#include <cstddef>

#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// Describes the older file section record with its offset table and Layout; the role judging reads
// such records from MAINFILE.225, and from MAINFILE.XBD while that holds the old layout, to learn
// the names of the transfer section files.
struct FileSectionRecord225 {
  Word SectionWordA;
  String<30> SectionName;  // "*" and "$" have no transfer section file
  Integer SectionUserNumber;
  Byte SectionUserSlot;
  String<20> SectionDir;  // prefix of the transfer section file, as stored
  String<8> SectionFileName;
  Word SectionWordB;
  String<8> SectionTextA;
  Boolean SectionSwitchA;
  Byte SectionByteA;
};
static_assert(sizeof(FileSectionRecord225) == 79);

inline constexpr FieldInfo kFileSectionRecord225Fields[] = {
    XBD_FIELD(FileSectionRecord225, SectionWordA, 0),
    XBD_FIELD(FileSectionRecord225, SectionName, 2),
    XBD_FIELD(FileSectionRecord225, SectionUserNumber, 33),
    XBD_FIELD(FileSectionRecord225, SectionUserSlot, 35),
    XBD_FIELD(FileSectionRecord225, SectionDir, 36),
    XBD_FIELD(FileSectionRecord225, SectionFileName, 57),
    XBD_FIELD(FileSectionRecord225, SectionWordB, 66),
    XBD_FIELD(FileSectionRecord225, SectionTextA, 68),
    XBD_FIELD(FileSectionRecord225, SectionSwitchA, 77),
    XBD_FIELD(FileSectionRecord225, SectionByteA, 78),
};
static_assert(CoversRecord(kFileSectionRecord225Fields, sizeof(FileSectionRecord225)));

// A list of 26307 bytes fits 333 of these and 79 of the 2.26 records, so size alone can't settle
// it.
inline constexpr Layout kFileSectionRecord225Layout{"FileSectionRecord225", sizeof(FileSectionRecord225),
                                                    kFileSectionRecord225Fields};

}  // namespace xbd
