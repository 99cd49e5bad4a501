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

struct FieldInfo;

// The field table of a record that sits inside another (TwinBlock in the
// system record): its header specialises this beside the table, so that a
// field of that type, or an array of them, names its fields.
template <typename T>
struct NestedFieldTable {
  static constexpr std::span<const FieldInfo> fields{};
};

namespace detail {
template <typename T>
struct KindTraits {
  static constexpr FieldKind kind = FieldKind::Record;
  static constexpr std::size_t element = sizeof(T);
  static constexpr FieldKind elementKind = kind;
  static constexpr std::span<const FieldInfo> nested = NestedFieldTable<T>::fields;
};
// A field of one value that holds no fields of its own.
template <FieldKind Kind, std::size_t Width>
struct Scalar {
  static constexpr FieldKind kind = Kind;
  static constexpr std::size_t element = Width;
  static constexpr FieldKind elementKind = Kind;
  static constexpr std::span<const FieldInfo> nested{};
};
template <>
struct KindTraits<Byte> : Scalar<FieldKind::Byte, 1> {};
template <>
struct KindTraits<ShortInt> : Scalar<FieldKind::ShortInt, 1> {};
template <>
struct KindTraits<Char> : Scalar<FieldKind::Char, 1> {};
template <>
struct KindTraits<Boolean> : Scalar<FieldKind::Boolean, 1> {};
template <>
struct KindTraits<Integer> : Scalar<FieldKind::Integer, 2> {};
template <>
struct KindTraits<Word> : Scalar<FieldKind::Word, 2> {};
template <>
struct KindTraits<LongInt> : Scalar<FieldKind::LongInt, 4> {};
template <>
struct KindTraits<Real> : Scalar<FieldKind::Real, 6> {};
template <std::size_t N>
struct KindTraits<String<N>> : Scalar<FieldKind::String, N + 1> {};
// An array: one element's kind, and its fields when it is a record.
template <typename T, std::size_t K>
struct KindTraits<T[K]> {
  static constexpr FieldKind kind = FieldKind::Array;
  static constexpr std::size_t element = sizeof(T);
  static constexpr FieldKind elementKind = KindTraits<T>::kind;
  static constexpr std::span<const FieldInfo> nested = KindTraits<T>::nested;
};
}  // namespace detail

struct FieldInfo {
  const char* name;
  std::size_t offset;  // from offsetof
  std::size_t width;   // from sizeof
  FieldKind kind;
  std::size_t element;                // width of one element (arrays), else the width
  std::size_t expected;               // the offset that the layout table gives
  FieldKind elementKind;              // the kind of one element (arrays), else the kind
  std::span<const FieldInfo> nested;  // the fields of a record (or of one element)
};

// One entry of a field table: XBD_FIELD(UserRecord206, UserPassword, 34).
#define XBD_FIELD(Record, Member, Offset)                                                               \
  ::xbd::FieldInfo {                                                                                    \
#Member, offsetof(Record, Member), sizeof(Record::Member),                                          \
        ::xbd::detail::KindTraits < std::remove_cvref_t < decltype(Record::Member)>> ::kind,            \
        ::xbd::detail::KindTraits < std::remove_cvref_t < decltype(Record::Member)>> ::element, Offset, \
        ::xbd::detail::KindTraits < std::remove_cvref_t < decltype(Record::Member)>> ::elementKind,     \
        ::xbd::detail::KindTraits < std::remove_cvref_t < decltype(Record::Member)>> ::nested           \
  }

// True when the fields sit at their table offsets and cover bytes
// 0..size-1 in order without a gap or an overlap, and every nested record
// names its field table.
template <std::size_t K>
constexpr bool CoversRecord(const FieldInfo (&fields)[K], std::size_t size) {
  std::size_t next = 0;
  for (const FieldInfo& f : fields) {
    if (f.offset != f.expected || f.offset != next || f.width == 0) return false;
    if (f.elementKind == FieldKind::Record && f.nested.empty()) return false;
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
std::string FirstDifference(const Layout& layout, const std::uint8_t* expected, const std::uint8_t* actual);

}  // namespace xbd
