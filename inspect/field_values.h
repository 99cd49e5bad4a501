// The values of a record's fields, decoded as the field table says: the
// common ground of the text form, the JSON form and the comparison of two
// records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/field_table.h"

namespace xbd::inspect {

// A number field (byte, shortint, integer, word, longint) or a boolean's
// raw byte, as its value.
std::int64_t NumberAt(FieldKind kind, const std::uint8_t* at);

// The text of a string field of this capacity: the characters its length
// byte counts, at most the capacity, in code page 437 as stored.
std::string StoredText(const std::uint8_t* at, std::size_t capacity);

// A 6-byte Real as the shortest decimal that reads back to the same value.
std::string RealText(const std::uint8_t* at);

// A board text between quotes, in UTF-8: control bytes as \xNN, so that
// nothing in a record acts on the terminal, and the quote character as \"
// (or \'). The board's own backslashes (DOS paths) stay as they are.
std::string QuotedText(std::string_view stored, char quote);

// One value as shown: a field, an array element ("UserTextSlots[3]") or a
// field of a nested record ("TwinBlocks[1].TwinTextA").
struct ShownValue {
  std::string path;
  std::string field;   // the record's own field it belongs to
  std::size_t offset;  // in the record
  std::string text;    // UTF-8
  FieldKind kind;      // of the value itself: never an array or a record
  std::size_t width;   // its bytes in the record
};

// Every value of the record, in table order, arrays element by element,
// numbered from 1 but for those the layout's notes count from 0, and the
// notes' flag bytes bit by bit.
std::vector<ShownValue> ShowRecord(const Layout& layout, const std::uint8_t* record);

}  // namespace xbd::inspect
