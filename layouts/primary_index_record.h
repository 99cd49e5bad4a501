// PrimaryIndexRecord: one record of the user-name index Primary.ndx, 343
// bytes. Record n - 1 holds the names of user number n; CONVERT only reads
// the file.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

inline constexpr std::size_t kNameSlotCount = 11;  // slots 0..10; slot 0 is the fallback

struct PrimaryIndexRecord {
  String<30> NameSlots[kNameSlotCount];  // elements 0..10
  Byte Unread341[2];
};
inline constexpr std::size_t kPrimaryIndexRecordSize = 343;
static_assert(sizeof(PrimaryIndexRecord) == kPrimaryIndexRecordSize);

inline constexpr FieldInfo kPrimaryIndexRecordFields[] = {
    XBD_FIELD(PrimaryIndexRecord, NameSlots, 0),
    XBD_FIELD(PrimaryIndexRecord, Unread341, 341),
};
static_assert(CoversRecord(kPrimaryIndexRecordFields, sizeof(PrimaryIndexRecord)));

inline constexpr Layout kPrimaryIndexRecordLayout{"PrimaryIndexRecord", sizeof(PrimaryIndexRecord),
                                                  kPrimaryIndexRecordFields};

inline constexpr const char* kPrimaryIndexRecordFromZero[] = {"NameSlots"};
inline constexpr LayoutNotes kPrimaryIndexRecordNotes{{}, kPrimaryIndexRecordFromZero};

}  // namespace xbd
