#include "convert/log_message.h"

#include <gtest/gtest.h>

#include "testing/testing_board_in_memory.h"

namespace xbd::convert {
namespace {

using testing::InBoardDirectory;

class LogMessageTest : public InBoardDirectory {};

TEST_F(LogMessageTest, EveryKindShowsLogsAndCountsItsLine) {
  struct Case {
    int subject;
    int kind;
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
    Remove(Path("CONVERT.LOG"));
    ConvertLog fresh(board, console);
    StartScreen();
    LogMessage(fresh, static_cast<LogSubject>(c.subject), static_cast<LogKind>(c.kind), "free text");
    EXPECT_EQ(Screen(), c.screen) << c.subject << "/" << c.kind;
    EXPECT_EQ(ReadText(Path("CONVERT.LOG")), c.log) << c.subject << "/" << c.kind;
    EXPECT_EQ(fresh.ErrorCount, c.counted) << c.subject << "/" << c.kind;
  }
}

TEST_F(LogMessageTest, LogLineIsOneUncountedLineOfItsText) {
  StartScreen();
  LogLine(run.log, "one line");
  LogLine(run.log, "");
  EXPECT_EQ(Screen(), "one line\n\n");
  EXPECT_EQ(ReadText(Path("CONVERT.LOG")), "one line\r\n\r\n");
  EXPECT_EQ(run.log.ErrorCount, 0);
}

TEST_F(LogMessageTest, AppendsToTheLogOfEarlierRuns) {
  WriteText(Path("convert.log"), "earlier run\r\n");
  StartScreen();
  LogMessage(run.log, LogSubject::kUser, LogKind::kFileNotFound);
  Screen();
  EXPECT_EQ(ReadText(Path("convert.log")), "earlier run\r\nFile not found!!\r\n");
}

// A log that cannot be appended to must not hide an error: the line is
// still shown and the error still counted, only the log line is lost.
TEST_F(LogMessageTest, ReadOnlyLogStillShowsAndCounts) {
  WriteText(Path("CONVERT.LOG"), "earlier run\r\n");
  SetReadOnly(Path("CONVERT.LOG"), true);
  StartScreen();
  LogMessage(run.log, LogSubject::kMessageAreas, LogKind::kFileNotFound);
  EXPECT_EQ(Screen(), "File not found!!\nThis error prevents coversion of Message .HDR files.\n");
  EXPECT_EQ(run.log.ErrorCount, 1);
  EXPECT_EQ(ReadText(Path("CONVERT.LOG")), "earlier run\r\n");
}

// The error count is the exit status: it must never wrap round to 0.
TEST_F(LogMessageTest, ErrorCountStopsAt255) {
  run.log.ErrorCount = 253;
  StartScreen();
  for (int i = 0; i < 4; ++i) LogMessage(run.log, LogSubject::kUser, LogKind::kCannotOpenOld);
  Screen();
  EXPECT_EQ(run.log.ErrorCount, 255);
  CountError(run.log);
  EXPECT_EQ(run.log.ErrorCount, 255);
}

}  // namespace
}  // namespace xbd::convert
