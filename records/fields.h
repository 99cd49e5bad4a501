// Field types of the board's binary records.
//
// Every record is a run of fields laid end to end with no gaps and no
// alignment, multi-byte numbers little-endian. Each type below is built
// from bytes only, so its alignment is 1 and a struct of them has exactly
// the layout of its table; the layouts static_assert this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace xbd {

// A little-endian integer of sizeof(T) bytes stored as raw bytes.
template <typename T>
struct LittleEndian {
  static_assert(std::is_integral_v<T>);
  std::uint8_t bytes[sizeof(T)];

  constexpr T get() const {
    std::make_unsigned_t<T> v = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) v = static_cast<std::make_unsigned_t<T>>((v << 8) | bytes[i]);
    return static_cast<T>(v);
  }
  // Stores the low-order bytes of v, as an unchecked Pascal store does.
  constexpr void set(T v) {
    auto u = static_cast<std::make_unsigned_t<T>>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes[i] = static_cast<std::uint8_t>(u & 0xFF);
      u = static_cast<std::make_unsigned_t<T>>(u >> 8);
    }
  }
  constexpr operator T() const { return get(); }
  constexpr LittleEndian& operator=(T v) {
    set(v);
    return *this;
  }
};

using Byte = std::uint8_t;
using ShortInt = std::int8_t;
using Char = char;
using Integer = LittleEndian<std::int16_t>;  // 16-bit signed
using Word = LittleEndian<std::uint16_t>;    // 16-bit unsigned
using LongInt = LittleEndian<std::int32_t>;  // 32-bit signed

static_assert(sizeof(Integer) == 2 && alignof(Integer) == 1);
static_assert(sizeof(LongInt) == 4 && alignof(LongInt) == 1);

// A boolean byte: written as 0 or 1, tested as "any non-zero byte is true".
// The raw byte stays reachable because several programs use its value as
// more than a truth (as the mode of a flag bit, or under a range check).
struct Boolean {
  std::uint8_t raw;
  constexpr bool test() const { return raw != 0; }
  constexpr void set(bool v) { raw = v ? 1 : 0; }
};
static_assert(sizeof(Boolean) == 1);

// The 6-byte Real, held as its bytes; the conversions only copy it.
struct Real {
  std::uint8_t bytes[6];
};
static_assert(sizeof(Real) == 6);

// string[N]: a length byte followed by N character bytes. Bytes after the
// current length are not part of the value and are left as they are.
template <std::size_t N>
struct String {
  static_assert(N >= 1 && N <= 255);
  std::uint8_t length;
  char chars[N];

  static constexpr std::size_t capacity = N;

  // A stored length above N reads as N characters.
  constexpr std::size_t size() const { return length > N ? N : length; }
  std::string_view view() const { return std::string_view(chars, size()); }
  std::string str() const { return std::string(view()); }

  // Stores at most N characters; the tail bytes keep whatever they held.
  void assign(std::string_view text) {
    std::size_t n = text.size() > N ? N : text.size();
    length = static_cast<std::uint8_t>(n);
    if (n) std::memcpy(chars, text.data(), n);
  }
  String& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  bool operator==(std::string_view text) const { return view() == text; }
};
static_assert(sizeof(String<40>) == 41);

// Copies a string field into a field of another capacity by its current
// length. Every conversion keeps or widens a string field, so nothing is
// cut; the static_assert keeps it that way.
template <std::size_t To, std::size_t From>
void CopyText(String<To>& to, const String<From>& from) {
  static_assert(To >= From, "a conversion never shortens a string field");
  to.assign(from.view());
}

// Whole-record helpers: records are plain bytes, so they are zeroed and
// copied as bytes.
template <typename Record>
void ZeroRecord(Record& r) {
  static_assert(std::is_trivially_copyable_v<Record>);
  std::memset(static_cast<void*>(&r), 0, sizeof(Record));
}

template <typename Record>
const std::uint8_t* RecordBytes(const Record& r) {
  return reinterpret_cast<const std::uint8_t*>(&r);
}

template <typename Record>
std::uint8_t* RecordBytes(Record& r) {
  return reinterpret_cast<std::uint8_t*>(&r);
}

}  // namespace xbd
