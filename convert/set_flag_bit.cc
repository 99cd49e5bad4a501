/*
 * Clears, sets or toggles one bit of the caller's byte in place, first turning a toggle into a
 * clear or a set by looking at the bit's present state.
 */
#include "convert/set_flag_bit.h"

namespace xbd::convert {

namespace {
constexpr std::uint8_t kClear = 0;
constexpr std::uint8_t kSet = 1;
constexpr std::uint8_t kToggle = 2;
}  // namespace

void SetFlagBit(std::uint8_t mode, std::uint8_t bit, std::uint8_t& target) {
  std::uint8_t mask = bit < 8 ? static_cast<std::uint8_t>(1u << bit) : 0;
  if (mode == kToggle) mode = (target & mask) ? kClear : kSet;
  if (mode == kClear) target = static_cast<std::uint8_t>(target & ~mask);
  if (mode == kSet) target = static_cast<std::uint8_t>(target | mask);
}

}  // namespace xbd::convert
