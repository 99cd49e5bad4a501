/*
 * Checks the six-byte Real arithmetic bit for bit, against encodings written out as constants
 * rather than computed by the code under test. Byte patterns are decoded into Real48 values, pass
 * through conversion, addition, multiplication or truncation, and are mostly encoded again for the
 * comparison, so a wrong sign, exponent or last bit shows up. Tables hold the ordinary and the
 * rounding cases; separate tests take both ends of the exponent range, where a result is either
 * absent or zero. The tests share only constants and the two byte helpers, so they can run in any
 * order.
 */
#include "records/real48.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "records/program_end.h"

namespace xbd {
namespace {

// Every expected encoding below is worked out by hand from the format:
// value = significand × 2^(byte0 - 168), significand = 2^39 + the 39
// stored bits (bytes 1..5, least significant first, sign in bit 7 of
// byte 5).
using Bytes = std::array<std::uint8_t, 6>;

// The copy fills all six bytes of `raw`, which starts uninitialised, before FromReal decodes them.
Real48 FromBytes(const Bytes& b) {
  Real raw;
  std::memcpy(raw.bytes, b.data(), b.size());
  return Real48::FromReal(raw);
}

// Results are compared as bytes so that a failure prints the encoding, and so that a zero with a
// leftover sign or mantissa is not mistaken for plain zero.
Bytes BytesOf(const Real48& r) {
  Real raw = r.ToReal();
  Bytes b;
  std::memcpy(b.data(), raw.bytes, b.size());
  return b;
}

// From here up to 2^41 the last place of a 40-bit significand is worth 2, so each odd integer in
// that range is an exact tie.
constexpr std::int64_t k2To40 = std::int64_t{1} << 40;
// Factors just above this give products just above 2^40, where the lowest bit no longer fits.
constexpr std::int64_t k2To20 = std::int64_t{1} << 20;

const Bytes kZeroBytes = {0, 0, 0, 0, 0, 0};
// Exponent byte 0x80 is 128, so the value is 2^39 × 2^(128 - 168) = 2^-1.
const Bytes kHalf = {0x80, 0, 0, 0, 0, 0};
const Bytes kOneAndHalf = {0x81, 0, 0, 0, 0, 0x40};
const Bytes kTwoAndHalf = {0x82, 0, 0, 0, 0, 0x20};
// The 0x20 of 2.5 with the sign bit 0x80 added gives 0xA0.
const Bytes kMinusTwoAndHalf = {0x82, 0, 0, 0, 0, 0xA0};
const Bytes kLargest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};  // (2^40-1) × 2^87
const Bytes kSmallest = {0x01, 0, 0, 0, 0, 0};                // 2^-128
// Same exponent byte as kLargest but an empty fraction: 2^39 × 2^(255 - 168) = 2^126.
const Bytes k2To126 = {0xFF, 0, 0, 0, 0, 0};

TEST(Real48Test, IntegersEncodeAsTheBoardStoresThem) {
  struct Case {
    std::int64_t value;
    Bytes bytes;
  };
  // For example 10 is 1.25 × 2^3: the exponent byte is 129 + 3 = 0x84, and the fraction 0.25 is
  // the second bit below the sign, 0x20 in byte 5.
  const Case cases[] = {
      {0, kZeroBytes},
      {1, {0x81, 0, 0, 0, 0, 0}},
      {-1, {0x81, 0, 0, 0, 0, 0x80}},
      {10, {0x84, 0, 0, 0, 0, 0x20}},
      {255, {0x88, 0, 0, 0, 0, 0x7F}},
      {k2To40 - 1, {0xA8, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},  // the largest exact 40-bit integer
      {k2To40 + 2, {0xA9, 0x01, 0, 0, 0, 0}},              // 41 bits, lowest one zero: exact
      {std::numeric_limits<std::int64_t>::min(), {0xC0, 0, 0, 0, 0, 0x80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(BytesOf(Real48::FromInteger(c.value)), c.bytes);
    // The defaulted equality compares sign, exponent and significand, so this checks decoding as
    // well as the encoding above.
    EXPECT_EQ(Real48::FromInteger(c.value), FromBytes(c.bytes));
  }
  EXPECT_EQ(Real48::FromCharCode('\xFF'), Real48::FromInteger(255));  // a code, never negative
  EXPECT_EQ(Real48::FromCharCode('A'), Real48::FromInteger(65));
}

// The last pattern has five different mantissa bytes and the sign bit set (0x9A), so a swapped
// byte order or a lost sign cannot pass.
TEST(Real48Test, BytesRoundTrip) {
  for (const Bytes& b : {kHalf, kOneAndHalf, kMinusTwoAndHalf, kLargest, kSmallest,
                         Bytes{0x59, 0x12, 0x34, 0x56, 0x78, 0x9A}}) {
    EXPECT_EQ(BytesOf(FromBytes(b)), b);
  }
}

// Zero must have a single representation: equality compares all fields, so a sign or mantissa kept
// from the raw bytes would make two zeros unequal.
TEST(Real48Test, ZeroExponentByteIsZeroWhateverTheMantissa) {
  for (const Bytes& b : {kZeroBytes, Bytes{0, 0x12, 0x34, 0x56, 0x78, 0x9A}, Bytes{0, 0, 0, 0, 0, 0x80}}) {
    Real48 r = FromBytes(b);
    EXPECT_TRUE(r.IsZero());
    EXPECT_FALSE(r.IsNegative());
    EXPECT_EQ(r, Real48{});
    EXPECT_EQ(BytesOf(r), kZeroBytes);
  }
}

TEST(Real48Test, IntegersBeyond40BitsRoundToNearestTiesToEven) {
  // 2^40+1 lies halfway between 2^40 (even significand) and 2^40+2.
  EXPECT_EQ(BytesOf(Real48::FromInteger(k2To40 + 1)), (Bytes{0xA9, 0, 0, 0, 0, 0}));
  // 2^40+3 lies halfway between 2^40+2 (odd) and 2^40+4 (even).
  EXPECT_EQ(BytesOf(Real48::FromInteger(k2To40 + 3)), (Bytes{0xA9, 0x02, 0, 0, 0, 0}));
  // 2^63-1 rounds up and carries into the next exponent: 2^63.
  EXPECT_EQ(BytesOf(Real48::FromInteger(std::numeric_limits<std::int64_t>::max())),
            (Bytes{0xC0, 0, 0, 0, 0, 0}));
}

// One row of the addition and multiplication tables; `expected` must come out for both orders of
// the operands.
struct BinaryCase {
  const char* what;
  Real48 a;
  Real48 b;
  Bytes expected;
};

TEST(Real48Test, AdditionRoundsOnceToNearestTiesToEven) {
  const Real48 one = Real48::FromInteger(1);
  // The last place just below 1 is 2^-40, half of what it is at 1 and above, which is why
  // subtracting 3*2^-42 moves the result while 2^-60 does not. The two rows with 2^-60 take
  // different paths in TryAdd: from 1 the exponent gap is 0x81 - 0x45 = 60 and the exact sum is
  // rounded, from 2^40 it is 100 and the larger operand is returned directly.
  const std::vector<BinaryCase> cases = {
      {"2^40 + 1: tie, down to the even 2^40", Real48::FromInteger(k2To40), one, {0xA9, 0, 0, 0, 0, 0}},
      {"2^40+2 + 1: tie, up to the even 2^40+4",
       Real48::FromInteger(k2To40 + 2),
       one,
       {0xA9, 0x02, 0, 0, 0, 0}},
      {"2^40 + 1.5: above half, up to 2^40+2",
       Real48::FromInteger(k2To40),
       FromBytes(kOneAndHalf),
       {0xA9, 0x01, 0, 0, 0, 0}},
      {"1 - (1 - 2^-40): exact cancellation to 2^-40",
       one,
       FromBytes({0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       {0x59, 0, 0, 0, 0, 0}},
      {"1 - 3*2^-42: into the binade below, to 1 - 2^-40",
       one,
       FromBytes({0x58, 0, 0, 0, 0, 0xC0}),
       {0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"1 - 2^-41: tie between odd 1 - 2^-40 and even 1",
       one,
       FromBytes({0x58, 0, 0, 0, 0, 0x80}),
       {0x81, 0, 0, 0, 0, 0}},
      {"1 - 2^-60: too small to change 1", one, FromBytes({0x45, 0, 0, 0, 0, 0x80}), {0x81, 0, 0, 0, 0, 0}},
      {"2^40 + 2^-60: too small to change 2^40",
       Real48::FromInteger(k2To40),
       FromBytes({0x45, 0, 0, 0, 0, 0}),
       {0xA9, 0, 0, 0, 0, 0}},
      {"1 + -1: zero without a sign", one, Real48::FromInteger(-1), kZeroBytes},
      {"-1 + -1 = -2", Real48::FromInteger(-1), Real48::FromInteger(-1), {0x82, 0, 0, 0, 0, 0x80}},
      {"-2.5 + 3 = 0.5", FromBytes(kMinusTwoAndHalf), Real48::FromInteger(3), kHalf},
      {"0 + -2.5", Real48{}, FromBytes(kMinusTwoAndHalf), kMinusTwoAndHalf},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Real48> ab = TryAdd(c.a, c.b);
    // With equal exponents TryAdd treats its first argument as the larger, so swapping reaches the
    // other subtraction branch: -2.5 + 3 finds the second significand larger, 3 + -2.5 the first.
    std::optional<Real48> ba = TryAdd(c.b, c.a);
    // An absent value must stop the test here, since dereferencing an empty optional below is
    // undefined.
    ASSERT_TRUE(ab && ba);
    EXPECT_EQ(BytesOf(*ab), c.expected);
    EXPECT_EQ(BytesOf(*ba), c.expected);
    EXPECT_EQ(Add(c.a, c.b), *ab);
  }
}

TEST(Real48Test, MultiplicationRoundsOnceToNearestTiesToEven) {
  // The top-exponent row just fits: each factor contributes 192 - 168 = 24, the 79-bit product is
  // shifted by 39, and 48 + 39 + 168 = 255, the largest exponent byte.
  const std::vector<BinaryCase> cases = {
      {"(2^20+1)^2 = 2^40+2^21+1: tie, down to even",
       Real48::FromInteger(k2To20 + 1),
       Real48::FromInteger(k2To20 + 1),
       {0xA9, 0, 0, 0x10, 0, 0}},
      {"(2^20+1)(2^20+3) = 2^40+2^22+3: tie, up to even",
       Real48::FromInteger(k2To20 + 1),
       Real48::FromInteger(k2To20 + 3),
       {0xA9, 0x02, 0, 0x20, 0, 0}},
      {"(2^40-1)^2 = (2^40-2)*2^40 + 1: below half, down",
       Real48::FromInteger(k2To40 - 1),
       Real48::FromInteger(k2To40 - 1),
       {0xD0, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"(2^40-3)*3 = 3*2^40 - 9: above half, up to 3*2^40 - 8",
       Real48::FromInteger(k2To40 - 3),
       Real48::FromInteger(3),
       {0xAA, 0xFE, 0xFF, 0xFF, 0xFF, 0x3F}},
      {"10 * 0.5 = 5", Real48::FromInteger(10), FromBytes(kHalf), {0x83, 0, 0, 0, 0, 0x20}},
      {"-2.5 * -2.5 = 6.25",
       FromBytes(kMinusTwoAndHalf),
       FromBytes(kMinusTwoAndHalf),
       {0x83, 0, 0, 0, 0, 0x48}},
      {"-2.5 * 2 = -5", FromBytes(kMinusTwoAndHalf), Real48::FromInteger(2), {0x83, 0, 0, 0, 0, 0xA0}},
      {"0 * -2.5: zero without a sign", Real48{}, FromBytes(kMinusTwoAndHalf), kZeroBytes},
      {"-2^63 * -2^63 = 2^126, the top exponent",
       Real48::FromInteger(std::numeric_limits<std::int64_t>::min()),
       Real48::FromInteger(std::numeric_limits<std::int64_t>::min()), k2To126},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Real48> ab = TryMultiply(c.a, c.b);
    std::optional<Real48> ba = TryMultiply(c.b, c.a);
    ASSERT_TRUE(ab && ba);
    EXPECT_EQ(BytesOf(*ab), c.expected);
    EXPECT_EQ(BytesOf(*ba), c.expected);
    EXPECT_EQ(Multiply(c.a, c.b), *ab);
  }
}

TEST(Real48Test, OverflowIsReportedNeverWrapped) {
  const Real48 largest = FromBytes(kLargest);
  EXPECT_FALSE(TryMultiply(largest, Real48::FromInteger(2)));
  // A power of two needs no rounding, so here the exponent alone goes out of range, to 256.
  EXPECT_FALSE(TryMultiply(FromBytes(k2To126), Real48::FromInteger(-2)));
  EXPECT_FALSE(TryAdd(largest, largest));
  EXPECT_FALSE(TryAdd(FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
                      FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})));  // negative side
  // Half a last place added to the largest value is a tie whose even
  // neighbour is 2^127: rounding alone carries the exponent out.
  EXPECT_FALSE(TryAdd(largest, FromBytes({0xD7, 0, 0, 0, 0, 0})));
  // A quarter of a last place rounds back to the largest value.
  std::optional<Real48> below_half = TryAdd(largest, FromBytes({0xD6, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(below_half);
  EXPECT_EQ(BytesOf(*below_half), kLargest);
}

// An overflow in a program ends it with the failure report: status 205.
TEST(Real48Test, OverflowInAProgramIsRuntimeError205) {
  const Real48 largest = FromBytes(kLargest);
  // Default arguments are lost when a function is called through a pointer, so the source location
  // is passed explicitly.
  for (const auto& overflow : {Multiply, Add}) {
    try {
      overflow(largest, largest, SourceLocation::current());
      // Reached only when the call returns normally; without it a missing report would go
      // unnoticed.
      ADD_FAILURE() << "no failure report";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 205);
      // Searching backwards from position 0 can match only at the start, so this tests the prefix
      // and leaves the reported place open.
      EXPECT_EQ(end.report.rfind("Runtime error 205 at ", 0), 0u) << end.report;
    }
  }
}

TEST(Real48Test, UnderflowFlushesToZero) {
  const Real48 smallest = FromBytes(kSmallest);
  const Real48 half = FromBytes(kHalf);
  // Underflow yields a value, zero, unlike overflow, so the optional can be dereferenced. Here the
  // exponent byte would be (1 - 168) + (128 - 168) + 39 + 168 = 0, one below the smallest.
  EXPECT_EQ(BytesOf(*TryMultiply(smallest, half)), kZeroBytes);
  EXPECT_EQ(BytesOf(*TryMultiply(smallest, smallest)), kZeroBytes);
  EXPECT_EQ(BytesOf(*TryMultiply(smallest, Real48::FromInteger(-1))),
            (Bytes{0x01, 0, 0, 0, 0, 0x80}));  // still representable
  // A negative result that is flushed must lose its sign too, or it would differ from plain zero.
  Real48 minus_half_smallest = *TryMultiply(FromBytes({0x01, 0, 0, 0, 0, 0x80}), half);
  EXPECT_TRUE(minus_half_smallest.IsZero());
  EXPECT_FALSE(minus_half_smallest.IsNegative());
  // 1.5 * 2^-128 - 2^-128 = 2^-129, below the smallest exponent.
  Real48 one_and_half_smallest = FromBytes({0x01, 0, 0, 0, 0, 0x40});
  // There are no denormals: the difference has a 39-bit significand, and shifting it up to 40 bits
  // takes the exponent byte from 1 to 0.
  EXPECT_EQ(BytesOf(*TryAdd(one_and_half_smallest, FromBytes({0x01, 0, 0, 0, 0, 0x80}))), kZeroBytes);
}

TEST(Real48Test, TruncationCutsTowardsZeroAndPrintsEveryDigit) {
  struct Case {
    Bytes value;
    Bytes truncated;
    std::optional<std::int64_t> asInt64;
    std::string text;
  };
  // For 2.5 the power is 130 - 168 = -38, so the significand 5 × 2^37 shifted right by 38 gives 2,
  // and shifted back gives 2^39 with the same exponent byte. The integer range is not symmetric:
  // 2^63 has no 64-bit value, -2^63 has one.
  const Case cases[] = {
      {kTwoAndHalf, {0x82, 0, 0, 0, 0, 0}, 2, "2"},
      {kMinusTwoAndHalf, {0x82, 0, 0, 0, 0, 0x80}, -2, "-2"},
      {{0x80, 0, 0, 0, 0, 0xC0} /* -0.75 */, kZeroBytes, 0, "0"},
      {kHalf, kZeroBytes, 0, "0"},
      {kZeroBytes, kZeroBytes, 0, "0"},
      // (2^40-1)/2: only the lowest significand bit is fraction.
      {{0xA7, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
       {0xA7, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F},
       549755813887,
       "549755813887"},
      {{0xA9, 0x02, 0, 0, 0, 0} /* 2^40+4 */, {0xA9, 0x02, 0, 0, 0, 0}, 1099511627780, "1099511627780"},
      // 2^63 - 2^23, the largest value below 2^63.
      {{0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
       {0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
       9223372036846387200,
       "9223372036846387200"},
      {{0xC0, 0, 0, 0, 0, 0} /* 2^63 */, {0xC0, 0, 0, 0, 0, 0}, std::nullopt, "9223372036854775808"},
      {{0xC0, 0, 0, 0, 0, 0x80} /* -2^63 */,
       {0xC0, 0, 0, 0, 0, 0x80},
       std::numeric_limits<std::int64_t>::min(),
       "-9223372036854775808"},
      {{0xC0, 0x01, 0, 0, 0, 0x80} /* -(2^63 + 2^24) */,
       {0xC0, 0x01, 0, 0, 0, 0x80},
       std::nullopt,
       "-9223372036871553024"},
      {k2To126, k2To126, std::nullopt, "85070591730234615865843651857942052864"},
      {kLargest, kLargest, std::nullopt, "170141183460314489226776631181521715200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Real48 r = FromBytes(c.value);
    EXPECT_EQ(BytesOf(r.Truncated()), c.truncated);
    EXPECT_EQ(r.TruncatedToInt64(), c.asInt64);
    EXPECT_EQ(r.IntegerPartText(), c.text);
    // Truncating first must not change the printed digits, also for values too large for 64 bits.
    EXPECT_EQ(r.Truncated().IntegerPartText(), c.text);
  }
}

}  // namespace
}  // namespace xbd
