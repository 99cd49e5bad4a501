#include "records/console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace xbd {
namespace {

// The counter keeps its text between calls and steps it, so runs that
// carry into a new digit, restart, jump or go below zero must still read
// exactly as the count written anew each time.
TEST(WriteProgressTest, ShowsEveryCountAsItsDecimalText) {
  std::vector<std::int64_t> counts;
  for (std::int64_t n = 1; n <= 12; ++n) counts.push_back(n);
  for (std::int64_t n : {98, 99, 100, 101, 999, 1000, 1001, 32766, 32767}) counts.push_back(n);
  for (std::int64_t n : {1, 2, 10, 9, 10, 0, 1, -1, 0, 1, -12, -11, 7, 7, 8}) counts.push_back(n);
  for (std::int64_t n : {999999999999999999, 1000000000000000000}) counts.push_back(n);
  std::string expected;
  for (std::int64_t n : counts) expected += "\r" + std::to_string(n);

  FlushScreen();
  ::testing::internal::CaptureStdout();
  for (std::int64_t n : counts) WriteProgress(n);
  FlushScreen();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
}

}  // namespace
}  // namespace xbd
