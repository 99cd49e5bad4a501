// Test support for the field patches: records whose every byte differs
// from its neighbours, so that any byte a program touches by mistake shows
// in a byte-for-byte comparison, and the screen lines the programs share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "records/testing/board_fixture.h"

namespace xbd::testing {

// `size` bytes of a pattern that depends on `seed`; never all equal.
inline Bytes PatternBytes(std::size_t size, unsigned seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 37 + seed * 101 + (i >> 8)) & 0xFF);
  return bytes;
}

// A record of type Record filled with the pattern.
template <typename Record>
Record PatternRecord(unsigned seed) {
  Record record;
  Bytes bytes = PatternBytes(sizeof(Record), seed);
  std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(Record));
  return record;
}

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// The screen form of the progress counter after counts 1..n.
inline std::string Progress(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "\r" + std::to_string(i);
  return text;
}

// Run options whose Nth file operation fails with `code` (see
// records/fault_injection.h).
inline RunOptions FailingAt(int operation, int code) {
  RunOptions options;
  options.env = {{"XBD_FAIL_AT", std::to_string(operation) + ":" + std::to_string(code)}};
  return options;
}

// The screen with the location of every failure report masked, so that a
// test can compare the whole screen: "Runtime error 100 at XXXX:XXXX.".
// A location not of the form XXXX:XXXX (upper-case hexadecimal digits)
// stays as it is and so fails the comparison.
inline std::string MaskedLocation(std::string screen) {
  const std::string lead = "Runtime error ";
  const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  for (std::size_t at = screen.find(lead); at != std::string::npos; at = screen.find(lead, at + 1)) {
    const std::size_t location = at + lead.size() + 3 + 4;  // "NNN at "
    if (location + 10 > screen.size()) break;
    bool wellFormed = screen.compare(at + lead.size() + 3, 4, " at ") == 0 &&
                      screen[location + 4] == ':' && screen[location + 9] == '.';
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 7, 8}) wellFormed = wellFormed && isHex(screen[location + i]);
    if (wellFormed) screen.replace(location, 9, "XXXX:XXXX");
  }
  return screen;
}

}  // namespace xbd::testing
