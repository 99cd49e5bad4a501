// FileEntryRecord225: one file listed in a transfer section file before
// version 2.26, 122 bytes.
#pragma once

#include <cstddef>

#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// Describes the older transfer section entry as a packed struct, a table of field offsets and a
// Layout, whose name and size the role judging gives to section files and their kept .225 copies.
struct FileEntryRecord225 {
  String<12> EntryFileName;
  Word EntryWordA;
  String<8> EntryTextA;
  // Each element takes 41 bytes, a length byte and 40 characters, so the two fill bytes 24..105
  // and EntryUserNumber starts at 106.
  String<40> EntryLines[2];  // elements 1..2
  Integer EntryUserNumber;
  Byte EntryValueA;
  Boolean EntrySwitchB;  // becomes bit 1 of EntryFlags
  Boolean EntrySwitchA;  // becomes bit 0 of EntryFlags
  String<8> EntryTextB;
  Boolean EntrySwitchC;
  Byte EntryValueB;
};
static_assert(sizeof(FileEntryRecord225) == 122);

inline constexpr FieldInfo kFileEntryRecord225Fields[] = {
    XBD_FIELD(FileEntryRecord225, EntryFileName, 0),     XBD_FIELD(FileEntryRecord225, EntryWordA, 13),
    XBD_FIELD(FileEntryRecord225, EntryTextA, 15),       XBD_FIELD(FileEntryRecord225, EntryLines, 24),
    XBD_FIELD(FileEntryRecord225, EntryUserNumber, 106), XBD_FIELD(FileEntryRecord225, EntryValueA, 108),
    XBD_FIELD(FileEntryRecord225, EntrySwitchB, 109),    XBD_FIELD(FileEntryRecord225, EntrySwitchA, 110),
    XBD_FIELD(FileEntryRecord225, EntryTextB, 111),      XBD_FIELD(FileEntryRecord225, EntrySwitchC, 120),
    XBD_FIELD(FileEntryRecord225, EntryValueB, 121),
};
static_assert(CoversRecord(kFileEntryRecord225Fields, sizeof(FileEntryRecord225)));

// A file of 25010 bytes fits 205 of these and also 122 of the 2.26 records; the kept copy then
// helps decide.
inline constexpr Layout kFileEntryRecord225Layout{"FileEntryRecord225", sizeof(FileEntryRecord225),
                                                  kFileEntryRecord225Fields};

}  // namespace xbd
