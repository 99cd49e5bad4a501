// The JSON form of a file's records: one array, one object per record,
// for programs that read what xbd-inspect shows.
#pragma once

#include <cstdint>
#include <string>

#include "inspect/field_values.h"
#include "records/field_table.h"

namespace xbd::inspect {

// A text as a JSON string: UTF-8 from code page 437, the quote and the
// backslash escaped, control characters as \u00XX.
std::string JsonString(const std::string& stored);

// One line: the object of record `number`, whose bytes start at `record`:
// "record" and then each field by its table name. Numbers and booleans'
// raw bytes as numbers, strings and chars as texts, Reals as numbers,
// arrays as arrays, nested records as objects.
std::string RecordJson(const Layout& layout, const std::uint8_t* record, std::uint64_t number);

// One value of a record as RecordJson shows it: a number, a text, or a
// Real as a number.
std::string ValueJson(const ShownValue& value, const std::uint8_t* record);

}  // namespace xbd::inspect
