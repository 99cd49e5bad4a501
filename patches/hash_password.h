// HashPassword: the one-way function that turns a password into the form
// that the board software stores from version 2.14 on.
#pragma once

#include <string>
#include <string_view>

namespace xbd {

// The hashed form of `text` (up to 255 characters): empty for an empty
// text, else 1 to 8 decimal digits. Computed in 6-byte Reals, each
// product and sum rounded on its own; an overflow of the format ends the
// program with the failure report, code 205.
std::string HashPassword(std::string_view text);

}  // namespace xbd
