// End to end: the event step of xbd-convert over small generated boards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "layouts/event_records.h"
#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using namespace testing;
using namespace xbd::testing;

TEST(EventStepTest, ThreeEventsAreLengthenedWithZeroBytes) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  Bytes events;
  // The three records get the pattern seeds 40, 80 and 120.
  for (int seed : {1, 2, 3}) {
    Bytes one = PatternBytes(sizeof(EventRecord225), seed * 40);
    events.insert(events.end(), one.begin(), one.end());
  }
  // The file is now 3 * 133 + 3 = 402 bytes. The step must still count three records and must not
  // turn the tail into a fourth.
  events.insert(events.end(), {9, 9, 9});  // not a whole record
  xbd::testing::WriteFile(board / "EVENT.XBD", events);

  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 0) << run.out;
  Bytes converted = ReadFile(board / "EVENT.XBD");
  // 3 * 160 = 480 bytes, with nothing left of the three odd bytes.
  EXPECT_EQ(converted.size(), 3 * sizeof(EventRecord226));
  EXPECT_EQ(converted, Lengthened(events, 133, 27));
  // The backup is the whole old file, tail included, so all 402 bytes are compared.
  EXPECT_EQ(ReadFile(board / "EVENT.225"), events);
  EXPECT_NE(run.out.find(ConvertedStepScreen("EVENT.XBD", "EVENT.225", 3)), std::string::npos) << run.out;
}

TEST(EventStepTest, MissingEventFileIsFileNotFound) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  ASSERT_EQ(::unlink((board / "EVENT.XBD").c_str()), 0);
  RunResult run = RunConvert(board.path());
  // The one missing file is the one error of the run.
  EXPECT_EQ(run.status, 1) << run.out;
  // The door steps that follow must appear as usual, since a missing event file does not end the
  // run.
  EXPECT_EQ(LogFrom(board, "Renaming EVENT.XBD --> EVENT.225"),
            Join({{"", "Renaming EVENT.XBD --> EVENT.225", "File not found!!"},
                  Step("PROTO.XBD", "PROTO.225"),
                  Step("DOORMAIN.XBD", "DOORMAIN.225"),
                  Step("DOORFILE.XBD", "DOORFILE.225"),
                  Step("DOORSYSM.XBD", "DOORSYSM.225"),
                  Step("DOORSYSF.XBD", "DOORSYSF.225")}));
}

}  // namespace
}  // namespace xbd::convert
