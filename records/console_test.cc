#include "records/console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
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

  std::string screen, errors;
  Console console(screen, errors, "");
  for (std::int64_t n : counts) console.WriteProgress(n);
  console.FlushScreen();
  EXPECT_EQ(screen, expected);
}

// A test's console reads its answers as standard input would be read (a
// line at most 255 characters, its "\r\n" or "\n" taken off, end of input
// before a character told apart from an empty line) and keeps the screen
// and standard error apart, each in the order written.
TEST(ConsoleTest, ACapturedConsoleReadsItsAnswersAsStandardInput) {
  std::string screen, errors;
  Console console(screen, errors, "yes\r\n\n" + std::string(300, 'x') + "\nlast");
  EXPECT_FALSE(console.IsTerminal());
  console.Write("Stop? ");
  std::string line;
  EXPECT_TRUE(console.ReadAnswer(line));
  EXPECT_EQ(line, "yes");
  EXPECT_TRUE(console.ReadAnswer(line));
  EXPECT_EQ(line, "");
  EXPECT_EQ(console.ReadLine(), std::string(255, 'x'));
  console.WriteErrorLine("a cause");
  EXPECT_EQ(console.ReadLine(), "last");
  EXPECT_FALSE(console.ReadAnswer(line));
  EXPECT_EQ(line, "");
  console.WriteLine("done");
  console.WriteErrorText("refused\n");
  console.FlushScreen();
  EXPECT_EQ(screen, "Stop? done\n");
  EXPECT_EQ(errors, "a cause\nrefused\n");
}

// A console of its own, routed as xbd-migrate routes one: its screen and
// the typed answer go to the log, nothing to standard output, and a
// progress count that the next "\r" writes over is left out of the log.
// What another console holds unshown stays its own.
TEST(ConsoleTest, ARoutedConsoleKeepsItsScreenAndAnswersItsQuestion) {
  Console other;
  other.Write("not yet shown");

  std::string log;
  std::string asked;
  ConsoleRoute route;
  route.log = &log;
  route.show = false;
  route.answer = [&asked](std::string_view question, std::string& answer) {
    asked = std::string(question);
    answer = "Y";
    return true;
  };
  Console console;
  ::testing::internal::CaptureStdout();
  console.Route(&route);
  console.WriteLine("Converting");
  console.Write("Go on? ");
  std::string answer;
  EXPECT_TRUE(console.ReadAnswer(answer));
  console.WriteProgress(1);
  console.WriteProgress(2);
  console.WriteLine("\rdone");
  console.FlushScreen();
  console.Route(nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(answer, "Y");
  EXPECT_EQ(asked, "Go on? ");
  EXPECT_EQ(log, "Converting\nGo on? Y\n\rdone\n");

  ::testing::internal::CaptureStdout();
  other.FlushScreen();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "not yet shown");
}

}  // namespace
}  // namespace xbd
