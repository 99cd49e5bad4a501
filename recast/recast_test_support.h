// Shared pieces of the RECAST1 and RECAST2 end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "records/testing/board_fixture.h"

namespace xbd::testing {

// A text of n printable characters that differs with the seed, so that a
// field copied from the wrong place shows.
inline std::string SampleText(std::size_t seed, std::size_t n) {
  std::string text;
  for (std::size_t k = 0; k < n; ++k) text += static_cast<char>('!' + (seed * 7 + k) % 90);
  return text;
}

inline std::int16_t SampleInt(std::size_t seed) {
  return static_cast<std::int16_t>(static_cast<int>(seed) * 97 - 30000);
}

inline std::uint16_t SampleWord(std::size_t seed) {
  return static_cast<std::uint16_t>(seed * 131 + 40000);
}

inline std::int32_t SampleLong(std::size_t seed) {
  return static_cast<std::int32_t>(seed) * -1000003;
}

// Options that give the program only its arguments.
inline RunOptions WithArgs(std::vector<std::string> args) {
  RunOptions options;
  options.args = std::move(args);
  return options;
}

// The screen ends with exactly one failure report for `code`:
// "Runtime error NNN at XXXX:XXXX." and a line end.
inline ::testing::AssertionResult EndsWithFailureReport(const std::string& screen, int code) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "Runtime error %03d at ", code);
  const std::string head(prefix);
  const std::size_t size = head.size() + 9 + 2;  // "XXXX:XXXX" ".\n"
  bool found = screen.size() >= size;
  const std::string line = found ? screen.substr(screen.size() - size) : "";
  found = found && line.compare(0, head.size(), head) == 0 && line.substr(size - 2) == ".\n";
  for (std::size_t k = 0; found && k < 9; ++k) {
    const char c = line[head.size() + k];
    found = k == 4 ? c == ':' : std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
  }
  found = found && screen.find("Runtime error ") == screen.size() - size;
  if (found) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no single failure report " << prefix
                                       << "at the end of: " << ::testing::PrintToString(screen);
}

}  // namespace xbd::testing
