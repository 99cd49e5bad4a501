/*
 * These checks walk a layout's field table and look at the raw bytes of a record through each
 * field's offset. One walk aborts on the first bad field, while HasOutOfRangeBoolean only answers,
 * so that a target can predict a refusal.
 */
#include "fuzz/record_checks.h"

#include <cstdio>
#include <cstdlib>

namespace xbd::fuzz {
namespace {

bool Skipped(const FieldInfo& field, std::initializer_list<std::string_view> skip) {
  for (std::string_view name : skip)
    if (name == field.name) return true;
  return false;
}

}  // namespace

void Broken(const char* layout, const char* what) {
  std::fprintf(stderr, "%s: %s\n", layout, what);
  std::abort();
}

bool IsCleanString(const std::uint8_t* at, std::size_t capacity) {
  if (at[0] > capacity) return false;
  // Byte 0 is the length and the text starts at 1: with capacity 8 and length 3, bytes 4..8 must
  // be 0.
  for (std::size_t k = 1u + at[0]; k <= capacity; ++k)
    if (at[k] != 0) return false;
  return true;
}

void RequireCleanStringsAndBooleans(const Layout& layout, const std::uint8_t* record,
                                    std::initializer_list<std::string_view> skip) {
  for (const FieldInfo& field : layout.fields) {
    if (Skipped(field, skip)) continue;
    // A string field's width includes its length byte, hence a capacity of width - 1.
    if (field.kind == FieldKind::String && !IsCleanString(record + field.offset, field.width - 1))
      Broken(layout.name, field.name);
    if (field.kind == FieldKind::Boolean && record[field.offset] > 1) Broken(layout.name, field.name);
  }
}

bool HasOutOfRangeBoolean(const Layout& layout, const std::uint8_t* record) {
  for (const FieldInfo& field : layout.fields)
    if (field.kind == FieldKind::Boolean && record[field.offset] > 1) return true;
  return false;
}

}  // namespace xbd::fuzz
