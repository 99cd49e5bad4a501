// The five constants of HashPassword, as 6-byte Reals.
//
// They must match the values of the board software (version 2.14 and
// later): it hashes the password a user types with these constants and
// compares the result with the stored form, so with any other values no
// user can log in after HASHUSER has run. The board software's values are
// not known to this build. The values below are stand-ins: well-known
// irrational numbers (and one round number), each rounded to the nearest
// 6-byte Real, chosen so that every password of printable characters
// hashes to 8 digits and every character moves the leading digits. An
// operator must check them against the board software before running
// HASHUSER on a live board.
#pragma once

#include "records/fields.h"

namespace xbd {

// Bytes: exponent (biased by 129), then the mantissa, least significant
// byte first, its top bit the sign.

// 1.41421356237 (the square root of 2): the value the forward pass starts from.
constexpr Real HashStart{{0x81, 0xFA, 0x33, 0xF3, 0x04, 0x35}};
// 6.28318530718 (two pi): multiplies the running value before each character.
constexpr Real HashFactor{{0x83, 0x21, 0xA2, 0xDA, 0x0F, 0x49}};
// 2.71828182846 (e): added after the forward pass.
constexpr Real HashOffset{{0x82, 0xA3, 0x58, 0x54, 0xF8, 0x2D}};
// 1.61803398875 (the golden ratio): weighs the character of a one-character password once more.
constexpr Real HashTailFactor{{0x81, 0xC0, 0xDC, 0xBC, 0x1B, 0x4F}};
// 200000: scales the result before its integer part is written out.
constexpr Real HashScale{{0x92, 0x00, 0x00, 0x00, 0x50, 0x43}};

}  // namespace xbd
