// The board's 6-byte Real as a value to compute with (HASHUSER hashes
// passwords in this precision; everything else only copies the bytes).
//
// The six bytes: byte 0 is the exponent biased by 129, and 0 there means
// the value zero; bytes 1..5 are the mantissa, least significant byte
// first, below an implied leading 1 bit, so the significand has 40 bits;
// the top bit of byte 5 is the sign. A value is thus
//   (-1)^sign × significand × 2^(exponent byte - 168),
// with the significand in [2^39, 2^40).
//
// Each operation forms its exact result in integers and rounds it once to
// the 40-bit significand, to nearest with ties to even. A chain of
// operations therefore rounds step by step exactly as the 6-byte format
// does, never as a wider type would. A result below the smallest exponent
// (biased exponent under 1) is flushed to zero; one above the largest
// (biased exponent over 255, also when rounding carries into it) is
// overflow: the Try... functions return no value for it, and Multiply and
// Add end the program with the failure report, code 205.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "records/fields.h"
#include "records/source_location.h"

namespace xbd {

class Real48 {
 public:
  // Zero.
  constexpr Real48() = default;

  // Decodes the six bytes of a record field. An exponent byte of 0 is zero
  // whatever the other five bytes hold (so such bytes do not round-trip).
  static Real48 FromReal(const Real& raw);
  // Encodes the value; zero is six zero bytes.
  Real ToReal() const;

  // Exact when the magnitude fits in 40 bits, otherwise rounded.
  static Real48 FromInteger(std::int64_t value);
  // The character's code 0..255, as a password character enters the hash.
  static Real48 FromCharCode(char c);

  bool IsZero() const { return exponent_ == 0; }
  bool IsNegative() const { return negative_; }

  // The integer part: the fraction cut off, towards zero.
  Real48 Truncated() const;
  // The integer part as a 64-bit integer, or no value when it does not fit.
  std::optional<std::int64_t> TruncatedToInt64() const;
  // The integer part in decimal with every digit exact (a Real48 is below
  // 2^127, so all its digits are known): no exponent, no leading zeros,
  // "-" before a negative integer part, "0" for zero.
  std::string IntegerPartText() const;
  // The value as a double, exactly: a 40-bit significand and magnitudes
  // from 2^-128 to below 2^127 all fit in one (for showing a stored Real).
  double ToDouble() const;

  friend bool operator==(const Real48&, const Real48&) = default;

  friend std::optional<Real48> TryMultiply(const Real48& a, const Real48& b);
  friend std::optional<Real48> TryAdd(const Real48& a, const Real48& b);

 private:
  Real48(bool negative, std::uint8_t exponent, std::uint64_t significand)
      : negative_(negative), exponent_(exponent), significand_(significand) {}

  bool negative_ = false;
  std::uint8_t exponent_ = 0;      // biased by 129; 0 for zero
  std::uint64_t significand_ = 0;  // 40 bits with bit 39 set; 0 for zero
};

// a × b, and a + b (either sign), rounded once; no value on overflow.
std::optional<Real48> TryMultiply(const Real48& a, const Real48& b);
std::optional<Real48> TryAdd(const Real48& a, const Real48& b);

// The same operations for a program: overflow ends it with the failure
// report, code 205, naming the caller.
Real48 Multiply(const Real48& a, const Real48& b, SourceLocation where = SourceLocation::current());
Real48 Add(const Real48& a, const Real48& b, SourceLocation where = SourceLocation::current());

}  // namespace xbd
