// A field table describes one record layout: the name, offset, width and
// kind of every field, taken from the packed struct itself with offsetof.
// Each table also carries the offset its layout table gives for the field,
// and CoversRecord() checks at compile time that the table names every
// byte of the record exactly once, in order, at the offsets of the layout.
// Tests use the tables to name the field at the first differing byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "records/fields.h"

namespace xbd {

enum class FieldKind {
  Byte,
  ShortInt,
  Char,
  Boolean,
  Integer,
  Word,
  LongInt,
  Real,
  String,
  Array,
  Record,
};

namespace detail {
template <typename T>
struct KindTraits {
  static constexpr FieldKind kind = FieldKind::Record;
  static constexpr std::size_t element = sizeof(T);
};
template <> struct KindTraits<Byte> { static constexpr FieldKind kind = FieldKind::Byte; static constexpr std::size_t element = 1; };
template <> struct KindTraits<ShortInt> { static constexpr FieldKind kind = FieldKind::ShortInt; static constexpr std::size_t element = 1; };
template <> struct KindTraits<Char> { static constexpr FieldKind kind = FieldKind::Char; static constexpr std::size_t element = 1; };
template <> struct KindTraits<Boolean> { static constexpr FieldKind kind = FieldKind::Boolean; static constexpr std::size_t element = 1; };
template <> struct KindTraits<Integer> { static constexpr FieldKind kind = FieldKind::Integer; static constexpr std::size_t element = 2; };
template <> struct KindTraits<Word> { static constexpr FieldKind kind = FieldKind::Word; static constexpr std::size_t element = 2; };
template <> struct KindTraits<LongInt> { static constexpr FieldKind kind = FieldKind::LongInt; static constexpr std::size_t element = 4; };
template <> struct KindTraits<Real> { static constexpr FieldKind kind = FieldKind::Real; static constexpr std::size_t element = 6; };
template <std::size_t N> struct KindTraits<String<N>> { static constexpr FieldKind kind = FieldKind::String; static constexpr std::size_t element = N + 1; };
template <typename T, std::size_t K> struct KindTraits<T[K]> { static constexpr FieldKind kind = FieldKind::Array; static constexpr std::size_t element = sizeof(T); };
}  // namespace detail

struct FieldInfo {
  const char* name;
  std::size_t offset;    // from offsetof
  std::size_t width;     // from sizeof
  FieldKind kind;
  std::size_t element;   // width of one element (arrays), else the width
  std::size_t expected;  // the offset that the layout table gives
};

// One entry of a field table: XBD_FIELD(UserRecord206, UserPassword, 34).
#define XBD_FIELD(Record, Member, Offset)                                  \
  ::xbd::FieldInfo {                                                       \
    #Member, offsetof(Record, Member), sizeof(Record::Member),             \
        ::xbd::detail::KindTraits<std::remove_cvref_t<decltype(Record::Member)>>::kind, \
        ::xbd::detail::KindTraits<std::remove_cvref_t<decltype(Record::Member)>>::element, \
        Offset                                                             \
  }

// True when the fields sit at their table offsets and cover bytes
// 0..size-1 in order without a gap or an overlap.
template <std::size_t K>
constexpr bool CoversRecord(const FieldInfo (&fields)[K], std::size_t size) {
  std::size_t next = 0;
  for (const FieldInfo& f : fields) {
    if (f.offset != f.expected || f.offset != next || f.width == 0) return false;
    next = f.offset + f.width;
  }
  return next == size;
}

struct Layout {
  const char* name;
  std::size_t size;
  std::span<const FieldInfo> fields;
};

// The field that holds byte `offset`, or nullptr past the end.
const FieldInfo* FieldAt(const Layout& layout, std::size_t offset);

// "TextH (offset 430)" or "TwinBlocks[element 2] (offset 270)": names the
// field, and the array element counted from 1, that holds byte `offset`.
std::string DescribeOffset(const Layout& layout, std::size_t offset);

// Compares two records of a layout; empty when equal, otherwise a text
// naming the first differing byte, its field and both byte values.
std::string FirstDifference(const Layout& layout, const std::uint8_t* expected,
                            const std::uint8_t* actual);

}  // namespace xbd
