// The records of EVENT.XBD: 133 bytes before version 2.26, 160 bytes in
// 2.26. CONVERT copies an event's bytes without examining them; the bytes
// that 2.26 adds start as zero.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

struct EventRecord225 {
  Byte EventFields[133];
};
static_assert(sizeof(EventRecord225) == 133);

struct EventRecord226 {
  Byte EventFields[133];  // the old record, unchanged
  Byte EventAddedBytes[27];
};
static_assert(sizeof(EventRecord226) == 160);

inline constexpr FieldInfo kEventRecord225Fields[] = {
    XBD_FIELD(EventRecord225, EventFields, 0),
};
static_assert(CoversRecord(kEventRecord225Fields, sizeof(EventRecord225)));

inline constexpr FieldInfo kEventRecord226Fields[] = {
    XBD_FIELD(EventRecord226, EventFields, 0),
    XBD_FIELD(EventRecord226, EventAddedBytes, 133),
};
static_assert(CoversRecord(kEventRecord226Fields, sizeof(EventRecord226)));

inline constexpr Layout kEventRecord225Layout{"EventRecord225", sizeof(EventRecord225),
                                              kEventRecord225Fields};
inline constexpr Layout kEventRecord226Layout{"EventRecord226", sizeof(EventRecord226),
                                              kEventRecord226Fields};

// The 2.26 record begins with the old one, field by field.
inline constexpr LayoutNotes kEventRecord226Notes{{}, {}, &kEventRecord225Layout};

}  // namespace xbd
