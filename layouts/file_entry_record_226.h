// FileEntryRecord226: one file listed in a transfer section file in
// version 2.26, 205 bytes.
#pragma once

#include <cstddef>

#include "layouts/file_entry_record_225.h"
#include "layouts/layout_notes.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// Describes the 2.26 transfer section entry as a packed struct with its offset table and Layout,
// and adds notes that tie it to the older record and name the fields built from differently named
// ones.
struct FileEntryRecord226 {
  String<12> EntryFileName;
  Word EntryWordA;
  String<8> EntryTextA;
  // The third 41-byte element pushes what follows to offset 147, so the two versions agree byte
  // for byte in position only up to the end of the second line, byte 105.
  String<40> EntryLines[3];  // elements 1..3
  String<30> EntryUserName;
  // One byte in the old record and a word here, as is EntryValueB.
  Word EntryValueA;
  Byte EntryFlags;
  String<8> EntryTextB;
  Word EntryValueB;
  Byte EntryByteC;
  Byte Reserved193[12];
};
static_assert(sizeof(FileEntryRecord226) == 205);

inline constexpr FieldInfo kFileEntryRecord226Fields[] = {
    XBD_FIELD(FileEntryRecord226, EntryFileName, 0),   XBD_FIELD(FileEntryRecord226, EntryWordA, 13),
    XBD_FIELD(FileEntryRecord226, EntryTextA, 15),     XBD_FIELD(FileEntryRecord226, EntryLines, 24),
    XBD_FIELD(FileEntryRecord226, EntryUserName, 147), XBD_FIELD(FileEntryRecord226, EntryValueA, 178),
    XBD_FIELD(FileEntryRecord226, EntryFlags, 180),    XBD_FIELD(FileEntryRecord226, EntryTextB, 181),
    XBD_FIELD(FileEntryRecord226, EntryValueB, 190),   XBD_FIELD(FileEntryRecord226, EntryByteC, 192),
    XBD_FIELD(FileEntryRecord226, Reserved193, 193),
};
static_assert(CoversRecord(kFileEntryRecord226Fields, sizeof(FileEntryRecord226)));

inline constexpr Layout kFileEntryRecord226Layout{"FileEntryRecord226", sizeof(FileEntryRecord226),
                                                  kFileEntryRecord226Fields};

inline constexpr const char* kFileEntryRecord226FlagBytes[] = {"EntryFlags"};
// CONVERT builds these from FileEntryRecord225 fields of other names.
inline constexpr FieldSource kFileEntryRecord226Sources[] = {
    {"EntryUserName", {"EntryUserNumber"}},  // looked up in Primary.ndx, slot 0
    {"EntryFlags", {"EntrySwitchA", "EntrySwitchB", "EntrySwitchC"}},
};
// Door and event notes stop at the old layout, since those records begin with the old one; here
// some fields changed name, so the sources are given too.
inline constexpr LayoutNotes kFileEntryRecord226Notes{
    kFileEntryRecord226FlagBytes, {}, &kFileEntryRecord225Layout, kFileEntryRecord226Sources};

}  // namespace xbd
