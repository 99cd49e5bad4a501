// The records of the door tables (DOORMAIN.XBD, DOORFILE.XBD, DOORSYSM.XBD,
// DOORSYSF.XBD and the nested tables they name): 212 bytes before version
// 2.26, 256 bytes in 2.26. Only the entry name and type are ever read, by
// the scan for nested tables; the rest is copied unexamined, and the bytes
// that 2.26 adds start as zero.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// The door tables that the board names by themselves, in the order the
// programs take them; each may name nested tables by its 'd' entries.
inline constexpr const char* kDoorTableNames[] = {"DOORMAIN", "DOORFILE", "DOORSYSM", "DOORSYSF"};

// The entry type that marks an entry naming a nested door table (lower
// case only).
inline constexpr char kNestedTableEntry = 'd';

struct DoorRecord225 {
  Byte DoorBytesA[4];
  // The name of a nested table, without its extension. Its area ends
  // before the type byte, so a length byte above 43 reads as 43.
  String<43> DoorEntryName;
  Char DoorEntryType;
  Byte DoorBytesB[163];
};
static_assert(sizeof(DoorRecord225) == 212);

struct DoorRecord226 {
  Byte DoorBytesA[4];  // bytes 0..211: the old record, unchanged
  String<43> DoorEntryName;
  Char DoorEntryType;
  Byte DoorBytesB[163];
  Byte DoorAddedBytes[44];
};
static_assert(sizeof(DoorRecord226) == 256);

inline constexpr FieldInfo kDoorRecord225Fields[] = {
    XBD_FIELD(DoorRecord225, DoorBytesA, 0),
    XBD_FIELD(DoorRecord225, DoorEntryName, 4),
    XBD_FIELD(DoorRecord225, DoorEntryType, 48),
    XBD_FIELD(DoorRecord225, DoorBytesB, 49),
};
static_assert(CoversRecord(kDoorRecord225Fields, sizeof(DoorRecord225)));

inline constexpr FieldInfo kDoorRecord226Fields[] = {
    XBD_FIELD(DoorRecord226, DoorBytesA, 0),       XBD_FIELD(DoorRecord226, DoorEntryName, 4),
    XBD_FIELD(DoorRecord226, DoorEntryType, 48),   XBD_FIELD(DoorRecord226, DoorBytesB, 49),
    XBD_FIELD(DoorRecord226, DoorAddedBytes, 212),
};
static_assert(CoversRecord(kDoorRecord226Fields, sizeof(DoorRecord226)));

inline constexpr Layout kDoorRecord225Layout{"DoorRecord225", sizeof(DoorRecord225), kDoorRecord225Fields};
inline constexpr Layout kDoorRecord226Layout{"DoorRecord226", sizeof(DoorRecord226), kDoorRecord226Fields};

// The 2.26 record begins with the old one, field by field.
inline constexpr LayoutNotes kDoorRecord226Notes{{}, {}, &kDoorRecord225Layout};

}  // namespace xbd
