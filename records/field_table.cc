#include "records/field_table.h"

#include <cstdio>

namespace xbd {

const FieldInfo* FieldAt(const Layout& layout, std::size_t offset) {
  for (const FieldInfo& f : layout.fields)
    if (offset >= f.offset && offset < f.offset + f.width) return &f;
  return nullptr;
}

std::string DescribeOffset(const Layout& layout, std::size_t offset) {
  const FieldInfo* f = FieldAt(layout, offset);
  if (!f) return "past the end (offset " + std::to_string(offset) + ")";
  std::string text = f->name;
  if (f->kind == FieldKind::Array) {
    // Array elements are numbered from 1 here; a few tables start at 0,
    // and the offset printed beside the name settles which byte it is.
    text += "[element " + std::to_string((offset - f->offset) / f->element + 1) + "]";
  }
  return text + " (offset " + std::to_string(offset) + ")";
}

std::string FirstDifference(const Layout& layout, const std::uint8_t* expected, const std::uint8_t* actual) {
  for (std::size_t i = 0; i < layout.size; ++i) {
    if (expected[i] != actual[i]) {
      char values[64];
      std::snprintf(values, sizeof values, ": expected %u, got %u", expected[i], actual[i]);
      return std::string(layout.name) + " " + DescribeOffset(layout, i) + values;
    }
  }
  return "";
}

}  // namespace xbd
