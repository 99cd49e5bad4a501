// The text form of a record: one line per value, its offset in the record,
// its name from the field table and what it holds.
#pragma once

#include <cstdint>
#include <string>

#include "inspect/field_values.h"
#include "records/field_table.h"

namespace xbd::inspect {

// "  1722  UserFlagsA               36 = bits 7..0 00100100 (set: 2 5)".
std::string ValueLine(const ShownValue& value);

// "Record 3" and a line for each of its values.
std::string RecordText(const Layout& layout, const std::uint8_t* record, std::uint64_t number);

}  // namespace xbd::inspect
