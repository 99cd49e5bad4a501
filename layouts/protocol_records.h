// The records of PROTO.XBD: 212 bytes before version 2.26, 256 bytes in
// 2.26. CONVERT copies a protocol's bytes without examining them; the
// bytes that 2.26 adds start as zero.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

struct ProtocolRecord225 {
  Byte ProtocolFields[212];
};
static_assert(sizeof(ProtocolRecord225) == 212);

struct ProtocolRecord226 {
  Byte ProtocolFields[212];  // the old record, unchanged
  Byte ProtocolAddedBytes[44];
};
static_assert(sizeof(ProtocolRecord226) == 256);

inline constexpr FieldInfo kProtocolRecord225Fields[] = {
    XBD_FIELD(ProtocolRecord225, ProtocolFields, 0),
};
static_assert(CoversRecord(kProtocolRecord225Fields, sizeof(ProtocolRecord225)));

inline constexpr FieldInfo kProtocolRecord226Fields[] = {
    XBD_FIELD(ProtocolRecord226, ProtocolFields, 0),
    XBD_FIELD(ProtocolRecord226, ProtocolAddedBytes, 212),
};
static_assert(CoversRecord(kProtocolRecord226Fields, sizeof(ProtocolRecord226)));

inline constexpr Layout kProtocolRecord225Layout{"ProtocolRecord225", sizeof(ProtocolRecord225),
                                                 kProtocolRecord225Fields};
inline constexpr Layout kProtocolRecord226Layout{"ProtocolRecord226", sizeof(ProtocolRecord226),
                                                 kProtocolRecord226Fields};

// The 2.26 record begins with the old one, field by field.
inline constexpr LayoutNotes kProtocolRecord226Notes{{}, {}, &kProtocolRecord225Layout};

}  // namespace xbd
