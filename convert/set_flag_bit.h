// SetFlagBit: carries an old boolean (or byte) into one bit of a flag byte.
#pragma once

#include <cstdint>

namespace xbd::convert {

// Mode 0 clears the bit, 1 sets it, 2 toggles it, 3..255 change nothing.
// A bit number of 8 or more changes nothing. Converters start every flag
// byte at 0, so an old byte of 1 or 2 ends set and 0 or 3..255 ends clear.
void SetFlagBit(std::uint8_t mode, std::uint8_t bit, std::uint8_t& target);

}  // namespace xbd::convert
