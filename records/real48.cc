#include "records/real48.h"

#include <cmath>
#include <limits>

#include "records/failure.h"

namespace xbd {
namespace {

// Exact products of two significands need 80 bits and aligned sums up to
// 104; one 128-bit integer holds either without loss.
__extension__ typedef unsigned __int128 Uint128;

constexpr int kSignificandBits = 40;
constexpr std::uint64_t kSignificandLimit = std::uint64_t{1} << kSignificandBits;
constexpr std::uint64_t kFractionMask = (kSignificandLimit >> 1) - 1;  // the 39 stored bits
// The exponent byte of a value whose significand is read as an integer:
// value = significand × 2^(exponent byte - kIntegerBias).
constexpr int kIntegerBias = 129 + (kSignificandBits - 1);
constexpr int kMaxExponent = 255;

// The fields of a finite result; all zero for the value zero.
struct Parts {
  bool negative = false;
  std::uint8_t exponent = 0;
  std::uint64_t significand = 0;
};

int BitLength(Uint128 v) {
  int n = 0;
  for (; v != 0; v >>= 1) ++n;
  return n;
}

// magnitude × 2^power, rounded to 40 bits to nearest with ties to even;
// flushed to zero below the smallest exponent, no value above the largest.
std::optional<Parts> Round(bool negative, Uint128 magnitude, int power) {
  if (magnitude == 0) return Parts{};
  int shift = BitLength(magnitude) - kSignificandBits;
  Uint128 kept;
  if (shift > 0) {
    Uint128 dropped = magnitude & ((Uint128{1} << shift) - 1);
    Uint128 half = Uint128{1} << (shift - 1);
    kept = magnitude >> shift;
    if (dropped > half || (dropped == half && (kept & 1) != 0)) ++kept;
  } else {
    kept = magnitude << -shift;
  }
  int exponent = power + shift + kIntegerBias;
  if (kept == kSignificandLimit) {  // rounding carried into a 41st bit
    kept >>= 1;
    ++exponent;
  }
  if (exponent > kMaxExponent) return std::nullopt;
  if (exponent < 1) return Parts{};
  return Parts{negative, static_cast<std::uint8_t>(exponent), static_cast<std::uint64_t>(kept)};
}

// |integer part| of a value; below 2^127, since the top exponent is 255.
Uint128 IntegerMagnitude(std::uint8_t exponent, std::uint64_t significand) {
  if (exponent == 0) return 0;
  int power = exponent - kIntegerBias;
  if (power >= 0) return Uint128{significand} << power;
  if (power <= -kSignificandBits) return 0;
  return significand >> -power;
}

}  // namespace

Real48 Real48::FromReal(const Real& raw) {
  if (raw.bytes[0] == 0) return Real48{};
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | raw.bytes[i];
  return Real48((raw.bytes[5] & 0x80) != 0, raw.bytes[0],
                (kSignificandLimit >> 1) | (fraction & kFractionMask));
}

Real Real48::ToReal() const {
  Real raw{};
  if (IsZero()) return raw;
  raw.bytes[0] = exponent_;
  std::uint64_t fraction = significand_ & kFractionMask;
  for (int i = 1; i <= 5; ++i, fraction >>= 8) raw.bytes[i] = static_cast<std::uint8_t>(fraction);
  if (negative_) raw.bytes[5] |= 0x80;
  return raw;
}

double Real48::ToDouble() const {
  if (IsZero()) return 0.0;
  const double magnitude = std::ldexp(static_cast<double>(significand_), exponent_ - kIntegerBias);
  return negative_ ? -magnitude : magnitude;
}

Real48 Real48::FromInteger(std::int64_t value) {
  // Unsigned negation, so that the most negative value has its magnitude.
  std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  Parts p = *Round(value < 0, magnitude, 0);  // below 2^64: far inside the format
  return Real48(p.negative, p.exponent, p.significand);
}

Real48 Real48::FromCharCode(char c) { return FromInteger(static_cast<unsigned char>(c)); }

Real48 Real48::Truncated() const {
  int power = exponent_ - kIntegerBias;
  if (IsZero() || power >= 0) return *this;                     // already integral
  if (power <= -kSignificandBits) return Real48{};              // |value| < 1
  std::uint64_t integral = (significand_ >> -power) << -power;  // keeps bit 39
  return Real48(negative_, exponent_, integral);
}

std::optional<std::int64_t> Real48::TruncatedToInt64() const {
  Uint128 magnitude = IntegerMagnitude(exponent_, significand_);
  constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (!negative_) {
    if (magnitude > kMax) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > Uint128{kMax} + 1) return std::nullopt;
  if (magnitude == Uint128{kMax} + 1) return std::numeric_limits<std::int64_t>::min();
  return -static_cast<std::int64_t>(magnitude);
}

std::string Real48::IntegerPartText() const {
  Uint128 magnitude = IntegerMagnitude(exponent_, significand_);
  if (magnitude == 0) return "0";
  std::string reversed;
  for (; magnitude != 0; magnitude /= 10)
    reversed += static_cast<char>('0' + static_cast<int>(magnitude % 10));
  if (negative_) reversed += '-';
  return std::string(reversed.rbegin(), reversed.rend());
}

std::optional<Real48> TryMultiply(const Real48& a, const Real48& b) {
  if (a.IsZero() || b.IsZero()) return Real48{};
  std::optional<Parts> p = Round(a.negative_ != b.negative_, Uint128{a.significand_} * b.significand_,
                                 (a.exponent_ - kIntegerBias) + (b.exponent_ - kIntegerBias));
  if (!p) return std::nullopt;
  return Real48(p->negative, p->exponent, p->significand);
}

std::optional<Real48> TryAdd(const Real48& a, const Real48& b) {
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  const Real48& big = a.exponent_ >= b.exponent_ ? a : b;
  const Real48& small = a.exponent_ >= b.exponent_ ? b : a;
  int gap = big.exponent_ - small.exponent_;
  // From a gap of 42 on, |small| is below a quarter of big's last place,
  // so the rounded sum is big itself (also when big is a power of two and
  // small takes it into the binade below, whose last place is half as
  // large). The shortcut is taken only from 64 on, where the aligned sum
  // would no longer fit in 128 bits; below that the exact sum is rounded.
  if (gap >= 64) return big;
  Uint128 big_aligned = Uint128{big.significand_} << gap;
  Uint128 small_aligned = small.significand_;
  int power = small.exponent_ - kIntegerBias;
  std::optional<Parts> p;
  if (big.negative_ == small.negative_)
    p = Round(big.negative_, big_aligned + small_aligned, power);
  else if (big_aligned >= small_aligned)
    p = Round(big.negative_, big_aligned - small_aligned, power);
  else
    p = Round(small.negative_, small_aligned - big_aligned, power);
  if (!p) return std::nullopt;
  return Real48(p->negative, p->exponent, p->significand);
}

Real48 Multiply(const Real48& a, const Real48& b, SourceLocation where) {
  std::optional<Real48> product = TryMultiply(a, b);
  if (!product) FailureReport(code::kFloatOverflow, where);
  return *product;
}

Real48 Add(const Real48& a, const Real48& b, SourceLocation where) {
  std::optional<Real48> sum = TryAdd(a, b);
  if (!sum) FailureReport(code::kFloatOverflow, where);
  return *sum;
}

}  // namespace xbd
