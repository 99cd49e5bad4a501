// What a fuzz target asserts about a record it has built: a broken
// promise prints the field and aborts, which libFuzzer reports as a crash
// together with the input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "records/field_table.h"
#include "records/fields.h"

namespace xbd::fuzz {

[[noreturn]] void Broken(const char* layout, const char* what);

inline void Require(bool holds, const char* layout, const char* what) {
  if (!holds) Broken(layout, what);
}

// The old record from the fuzzer's bytes: as many as there are, the rest
// zero, so that every input is some record.
template <typename Record>
Record RecordFrom(const std::uint8_t* data, std::size_t size) {
  Record record;
  ZeroRecord(record);
  std::memcpy(static_cast<void*>(&record), data, size < sizeof record ? size : sizeof record);
  return record;
}

// A string built from nothing: its length within its capacity and every
// byte after it zero.
bool IsCleanString(const std::uint8_t* at, std::size_t capacity);

template <std::size_t N>
bool IsClean(const String<N>& text) {
  return IsCleanString(&text.length, N);
}

template <std::size_t N, std::size_t K>
bool AllClean(const String<N> (&texts)[K]) {
  for (const String<N>& text : texts)
    if (!IsClean(text)) return false;
  return true;
}

// Every top-level string of a record built from nothing is clean and
// every boolean is 0 or 1, except the fields named in `skip`.
void RequireCleanStringsAndBooleans(const Layout& layout, const std::uint8_t* record,
                                    std::initializer_list<std::string_view> skip = {});

template <std::size_t K>
bool AllEqual(const Byte (&bytes)[K], Byte value) {
  for (Byte b : bytes)
    if (b != value) return false;
  return true;
}

// True when the elements of a table from index `first` on are all zero.
template <typename T, std::size_t K>
bool ZeroFrom(const T (&table)[K], std::size_t first) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&table[first]);
  for (std::size_t k = 0; k < (K - first) * sizeof(T); ++k)
    if (bytes[k] != 0) return false;
  return true;
}

// True when some boolean field of a record holds a byte other than 0 and 1.
bool HasOutOfRangeBoolean(const Layout& layout, const std::uint8_t* record);

}  // namespace xbd::fuzz
