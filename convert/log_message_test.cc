#include "convert/log_message.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "convert/convert_state.h"
#include "convert/set_flag_bit.h"
#include "convert/testing_board.h"

namespace xbd::convert {
namespace {

using testing::InBoardDirectory;
using xbd::testing::ReadText;

class LogMessageTest : public InBoardDirectory {};

TEST_F(LogMessageTest, EveryKindShowsLogsAndCountsItsLine) {
  struct Case {
    std::uint8_t subject;
    std::uint8_t kind;
    std::string screen;
    std::string log;
    int counted;
  };
  const Case cases[] = {
      {1, 0, "free text\n", "free text\r\n", 0},
      {2, 1, "File not found!!\n", "File not found!!\r\n", 1},
      {1, 2, "Unable to open old BOARD.XBD.\n", "Unable to open old BOARD.XBD.\r\n", 1},
      {2, 3, "Unable to create new USER.XBD.\n", "Unable to create new USER.XBD.\r\n", 1},
      {1, 4, "\nConversion successful.\n", "Conversion successful.\r\n", 0},
      {4, 5, "This error prevents coversion of Message .HDR files.\n",
       "This error prevents coversion of Message .HDR files.\r\n", 0},
      {7, 9, "free text\n", "free text\r\n", 0},  // kinds past 5 log the free text
      {14, 2, "Unable to open old EVENT.XBD.\n", "Unable to open old EVENT.XBD.\r\n", 1},
      {0, 3, "Unable to create new .\n", "Unable to create new .\r\n", 1},
      {100, 0, "\n", "\r\n", 0},  // subject 100 is an empty line, whatever the kind
      {100, 1, "\n", "\r\n", 1},
      {100, 4, "\n\n", "\r\n", 0},
      // The two subjects with a follow-up: one more line, still one error.
      {3, 1, "File not found!!\nThis error prevents coversion of Message .HDR files.\n",
       "File not found!!\r\nThis error prevents coversion of Message .HDR files.\r\n", 1},
      {6, 2,
       "Unable to open old MAINFILE.XBD.\n"
       "This error prevents coversion of Transfer section .XBD files.\n",
       "Unable to open old MAINFILE.XBD.\r\n"
       "This error prevents coversion of Transfer section .XBD files.\r\n",
       1},
  };
  for (const Case& c : cases) {
    std::remove(Path("CONVERT.LOG").c_str());
    ResetConvertState();
    LogText = "free text";
    StartScreen();
    LogMessage(c.subject, c.kind);
    EXPECT_EQ(Screen(), c.screen) << int(c.subject) << "/" << int(c.kind);
    EXPECT_EQ(ReadText(Path("CONVERT.LOG")), c.log) << int(c.subject) << "/" << int(c.kind);
    EXPECT_EQ(ErrorCount, c.counted) << int(c.subject) << "/" << int(c.kind);
  }
}

TEST_F(LogMessageTest, AppendsToTheLogOfEarlierRuns) {
  xbd::testing::WriteText(Path("convert.log"), "earlier run\r\n");
  StartScreen();
  LogMessage(2, kind::kFileNotFound);
  Screen();
  EXPECT_EQ(ReadText(Path("convert.log")), "earlier run\r\nFile not found!!\r\n");
}

// A log that cannot be appended to must not hide an error: the line is
// still shown and the error still counted, only the log line is lost.
TEST_F(LogMessageTest, ReadOnlyLogStillShowsAndCounts) {
  xbd::testing::WriteText(Path("CONVERT.LOG"), "earlier run\r\n");
  xbd::testing::SetReadOnly(Path("CONVERT.LOG"), true);
  StartScreen();
  LogMessage(3, kind::kFileNotFound);
  EXPECT_EQ(Screen(), "File not found!!\nThis error prevents coversion of Message .HDR files.\n");
  EXPECT_EQ(ErrorCount, 1);
  EXPECT_EQ(ReadText(Path("CONVERT.LOG")), "earlier run\r\n");
}

// The error count is the exit status: it must never wrap round to 0.
TEST_F(LogMessageTest, ErrorCountStopsAt255) {
  ErrorCount = 253;
  StartScreen();
  for (int i = 0; i < 4; ++i) LogMessage(2, kind::kCannotOpenOld);
  Screen();
  EXPECT_EQ(ErrorCount, 255);
  CountError();
  EXPECT_EQ(ErrorCount, 255);
}

TEST(SetFlagBitTest, ModesAndBitNumbers) {
  struct Case {
    std::uint8_t mode, bit, before, after;
  };
  const Case cases[] = {
      {0, 3, 0xFF, 0xF7}, {0, 3, 0x00, 0x00},  // clear
      {1, 0, 0x00, 0x01}, {1, 7, 0x01, 0x81},  // set
      {2, 2, 0x00, 0x04}, {2, 2, 0x04, 0x00},  // toggle
      {3, 1, 0x00, 0x00}, {7, 1, 0x02, 0x02}, {255, 0, 0x00, 0x00},  // no change
      {1, 8, 0x00, 0x00}, {1, 9, 0x00, 0x00}, {0, 200, 0xFF, 0xFF},  // no such bit
  };
  for (const Case& c : cases) {
    std::uint8_t target = c.before;
    SetFlagBit(c.mode, c.bit, target);
    EXPECT_EQ(target, c.after) << "mode " << int(c.mode) << " bit " << int(c.bit);
  }
}

}  // namespace
}  // namespace xbd::convert
