// What a field table cannot tell of its layout, noted beside it: which
// bytes are flag bytes (each bit a flag of its own), which arrays count
// their elements from 0 rather than 1, and, for a layout that a program
// builds from an older one, the old fields that a field is built from
// where its name alone does not say (a flag byte from switches, a name
// looked up by a user number). A field with neither a source here nor an
// old field of its own name gets its value from no field of the old record
// (a constant, or a value from another file).
#pragma once

#include <array>
#include <span>

namespace xbd {

struct Layout;

struct FieldSource {
  const char* field;                // of the new layout
  std::array<const char*, 6> from;  // fields of the old layout; unused ones nullptr
};

struct LayoutNotes {
  std::span<const char* const> flagBytes{};
  std::span<const char* const> countedFromZero{};
  const Layout* builtFrom = nullptr;  // the older layout its records are made from
  std::span<const FieldSource> sources{};
};

}  // namespace xbd
