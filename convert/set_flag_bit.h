// SetFlagBit: carries an old boolean (or byte) into one bit of a flag byte.
#pragma once

#include <cstdint>

namespace xbd::convert {

// Mode 0 clears the bit, 1 sets it, 2 toggles it, 3..255 change nothing.
// A bit number of 8 or more changes nothing. Converters start every flag
// byte at 0, so an old byte of 1 or 2 ends set and 0 or 3..255 ends clear.
// Inline: the record builders call it a few times for every record.
inline void SetFlagBit(std::uint8_t mode, std::uint8_t bit, std::uint8_t& target) {
  constexpr std::uint8_t kClear = 0;
  constexpr std::uint8_t kSet = 1;
  constexpr std::uint8_t kToggle = 2;
  std::uint8_t mask = bit < 8 ? static_cast<std::uint8_t>(1u << bit) : 0;
  if (mode == kToggle) mode = (target & mask) ? kClear : kSet;
  if (mode == kClear) target = static_cast<std::uint8_t>(target & ~mask);
  if (mode == kSet) target = static_cast<std::uint8_t>(target | mask);
}

}  // namespace xbd::convert
