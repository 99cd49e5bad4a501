// Test support: whole files as records, and records whose every byte
// differs from its neighbours, so that any byte a program touches by
// mistake shows in a byte-for-byte comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "testing/board_fixture.h"

namespace xbd::testing {

// Every whole record of a file; the test fails when bytes are left over.
template <typename Record>
std::vector<Record> ReadRecords(const std::string& path) {
  const Bytes bytes = ReadFile(path);
  EXPECT_EQ(bytes.size() % sizeof(Record), 0u) << path << " is no whole number of records";
  std::vector<Record> records(bytes.size() / sizeof(Record));
  if (!records.empty())
    std::memcpy(static_cast<void*>(records.data()), bytes.data(), records.size() * sizeof(Record));
  return records;
}

// The records, then `trailing` bytes after them (a file cut short or
// grown by a partial record).
template <typename Record>
void WriteRecords(const std::string& path, const std::vector<Record>& records, const Bytes& trailing = {}) {
  Bytes bytes = ToBytes(records);
  bytes.insert(bytes.end(), trailing.begin(), trailing.end());
  WriteFile(path, bytes);
}

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// `size` bytes of a pattern that depends on `seed`; never all equal, and
// no byte equal to its neighbours.
inline Bytes PatternBytes(std::size_t size, unsigned seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 37 + seed * 101 + (i >> 8)) & 0xFF);
  return bytes;
}

// The new file of a file of old records that a conversion lengthens: each
// whole record followed by `added` zero bytes; bytes after the last whole
// record are not carried.
inline Bytes Lengthened(const Bytes& old, std::size_t oldSize, std::size_t added) {
  Bytes out;
  for (std::size_t at = 0; at + oldSize <= old.size(); at += oldSize) {
    out.insert(out.end(), old.begin() + at, old.begin() + at + oldSize);
    out.insert(out.end(), added, 0);
  }
  return out;
}

// A record of type Record filled with the pattern.
template <typename Record>
Record PatternRecord(unsigned seed) {
  Record record;
  const Bytes bytes = PatternBytes(sizeof(Record), seed);
  std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(Record));
  return record;
}

}  // namespace xbd::testing
