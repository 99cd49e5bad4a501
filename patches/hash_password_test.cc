#include "patches/hash_password.h"

#include <gtest/gtest.h>

#include <string>

namespace xbd {
namespace {

struct HashCase {
  const char* name;
  std::string password;
  std::string hashed;
};

void PrintTo(const HashCase& c, std::ostream* os) { *os << c.name; }

// Expected forms worked out apart from this program: in exact rational
// arithmetic, with the constants of hash_constants.h, each product and sum
// rounded to a 40-bit significand (nearest, ties to even) before the next.
// The rounding cases are passwords whose form changes when the chain is
// computed otherwise: in doubles, in exact arithmetic, or with the
// mantissa cut instead of rounded (noted per case).
const HashCase kHashCases[] = {
    {"Empty", "", ""},
    // One character: the second pass adds the character once more.
    {"OneCharacter", "a", "53110668"},
    {"OneCapital", "Z", "49445421"},
    // Two characters: the second pass does not run; R × HashScale is
    // 153203634.04, of which the first 8 digits are kept.
    {"TwoCharacters", "ab", "15320363"},
    // Eight characters: R × HashScale is above 2^40 (10808509448720).
    {"EightCharacters", "password", "10808509"},
    {"EightDigits", "12345678", "52102181"},
    // Control characters give a value below 10 000 000: 7 digits.
    {"FewerThanEightDigits", std::string(1, '\x01'), "2844416"},
    {"TwoZeroCodes", std::string(2, '\0'), "11709839"},
    // Rounding: 40891116999 (doubles or exact arithmetic: 40891117...).
    {"RoundedNotDouble", "erjaw", "40891116"},
    {"RoundedNotExact", "niqqsn", "27223551"},
    // Rounding: exactly 290864110000 (doubles, exact arithmetic or a cut
    // mantissa: 290864109999...).
    {"RoundedNotCut", "zd1i4y", "29086411"},
};

class HashPasswordCases : public ::testing::TestWithParam<HashCase> {};

TEST_P(HashPasswordCases, MatchesTheFormWorkedOutStepByStep) {
  EXPECT_EQ(HashPassword(GetParam().password), GetParam().hashed);
}

INSTANTIATE_TEST_SUITE_P(Passwords, HashPasswordCases, ::testing::ValuesIn(kHashCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xbd
