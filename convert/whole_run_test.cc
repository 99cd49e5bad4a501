// End to end: one whole run of xbd-convert over a board with every kind
// of file, its screen and CONVERT.LOG compared line by line with the text
// an operator sees, the converted MSG.XBD moved into the main directory
// and the board's programs renamed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/event_records.h"
#include "layouts/file_entry_record_226.h"
#include "layouts/file_section_record_226.h"
#include "layouts/message_area_record_226.h"
#include "layouts/message_header_226.h"
#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using namespace testing;
using namespace xbd::testing;

// Compares the lines both sides have, then the line counts. With 5 lines expected and 3 present,
// the first 3 are compared and the count then fails as 5 against 3.
void ExpectSameLines(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                     const std::string& what) {
  std::size_t n = std::min(expected.size(), actual.size());
  // Stops at the first difference, since one missing line would shift every later one. The fatal
  // assertion leaves only this helper, so the calling test goes on to its other checks.
  for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(expected[i], actual[i]) << what << " line " << i + 1;
  EXPECT_EQ(expected.size(), actual.size()) << what << ": number of lines";
}

// One run serves every check, so the screen, the log, the directories, the file sizes and the
// renamed programs are all judged on the same result.
TEST(WholeRunTest, ScreenLogFilesAndProgramRenames) {
  TempDir board;
  WriteBoardWithEveryFile(board.path());

  RunResult run = RunConvert(board.path());
  // Not fatal, so that after a failed run the screen comparison below still shows which step went
  // wrong.
  EXPECT_EQ(run.status, 0);

  // The blocks stand in the order in which the steps run. The number follows the records
  // converted, such as 2 for the two headers of GENERAL.HDR and 0 for a door table without
  // entries. GAMES is reached through DOORMAIN, yet its block comes first and names no file.
  std::string screen = WarningScreen() + ConvertedStepScreen("Board.xbd", "Board.225", 1) +
                       ConvertedStepScreen("User.xbd", "User.225", 2) +
                       ConvertedStepScreen("MSG\\msg.xbd", "MSG\\msg.225", 2) +
                       ConvertedStepScreen("MSG\\GENERAL.HDR", "MSG\\GENERAL.225", 2) +
                       ConvertedStepScreen("FILES\\mainfile.xbd", "FILES\\mainfile.225", 1) +
                       ConvertedStepScreen("FILES\\UPLOADS.xbd", "FILES\\UPLOADS.225", 1) +
                       ConvertedStepScreen("EVENT.XBD", "EVENT.225", 1) +
                       ConvertedStepScreen("PROTO.XBD", "PROTO.225", 1) +
                       "\n\nConverting records\n\nConversion successful.\n" +  // GAMES, nested and empty
                       ConvertedStepScreen("DOORMAIN.XBD", "DOORMAIN.225", 1) +
                       ConvertedStepScreen("DOORFILE.XBD", "DOORFILE.225", 0) +
                       ConvertedStepScreen("DOORSYSM.XBD", "DOORSYSM.225", 0) +
                       ConvertedStepScreen("DOORSYSF.XBD", "DOORSYSF.225", 0) + SuccessEnding();
  ExpectSameLines(ScreenLines(screen), ScreenLines(run.out), "screen");

  // The log has the same steps in the same order but holds less: no warning, no record counts, no
  // closing text, and for GAMES just the success line. Its lines end in \r\n, hence LogLines
  // rather than ScreenLines.
  std::string log = ConvertedStepLog("Board.xbd", "Board.225") + ConvertedStepLog("User.xbd", "User.225") +
                    ConvertedStepLog("MSG\\msg.xbd", "MSG\\msg.225") +
                    ConvertedStepLog("MSG\\GENERAL.HDR", "MSG\\GENERAL.225") +
                    ConvertedStepLog("FILES\\mainfile.xbd", "FILES\\mainfile.225") +
                    ConvertedStepLog("FILES\\UPLOADS.xbd", "FILES\\UPLOADS.225") +
                    ConvertedStepLog("EVENT.XBD", "EVENT.225") + ConvertedStepLog("PROTO.XBD", "PROTO.225") +
                    "\r\n\r\nConversion successful.\r\n" + ConvertedStepLog("DOORMAIN.XBD", "DOORMAIN.225") +
                    ConvertedStepLog("DOORFILE.XBD", "DOORFILE.225") +
                    ConvertedStepLog("DOORSYSM.XBD", "DOORSYSM.225") +
                    ConvertedStepLog("DOORSYSF.XBD", "DOORSYSF.225");
  ExpectSameLines(LogLines(log), LogLines(ReadText(board / "CONVERT.LOG")), "CONVERT.LOG");

  // MSG.XBD moved into the main directory; the old files kept as .225.
  EXPECT_EQ(
      ListDirectory(board.path()),
      (std::vector<std::string>{
          "BOARD.225",    "BOARD.XBD",    "CONVERT.LOG",  "DOORFILE.225", "DOORFILE.XBD", "DOORMAIN.225",
          "DOORMAIN.XBD", "DOORSYSF.225", "DOORSYSF.XBD", "DOORSYSM.225", "DOORSYSM.XBD", "EVENT.225",
          "EVENT.XBD",    "FILES",        "GAMES.225",    "GAMES.XBD",    "MSG",          "MSG.XBD",
          "PRIMARY.NDX",  "PROTO.225",    "PROTO.XBD",    "USER.225",     "USER.XBD",     "XBDDSORT.225",
          "XBDEXE.225",   "XBDEXPRT.225", "XBDOVR.225",   "XBDPURGE.225", "XBDUSER.225"}));
  // MSG.XBD is gone from here because the move deletes it after the copy, while its old version
  // MSG.225 stays behind.
  EXPECT_EQ(ListDirectory(board / "MSG"),
            (std::vector<std::string>{"GENERAL.225", "GENERAL.HDR", "MSG.225"}));
  EXPECT_EQ(ListDirectory(board / "FILES"),
            (std::vector<std::string>{"MAINFILE.225", "MAINFILE.XBD", "UPLOADS.225", "UPLOADS.XBD"}));
  // Sizes are whole records of the new layouts, so a file left in the old format or cut short
  // fails. MSG.XBD holds 250 records although its step reports 2, and the empty GAMES table must
  // stay empty.
  struct Size {
    const char* file;
    std::size_t bytes;
  } sizes[] = {
      {"MSG.XBD", 250 * sizeof(MessageAreaRecord226)},
      {"MSG/GENERAL.HDR", 2 * sizeof(MessageHeader226)},
      {"FILES/MAINFILE.XBD", sizeof(FileSectionRecord226)},
      {"FILES/UPLOADS.XBD", sizeof(FileEntryRecord226)},
      {"EVENT.XBD", sizeof(EventRecord226)},
      {"PROTO.XBD", 256},
      {"DOORMAIN.XBD", 256},
      {"GAMES.XBD", 0},
  };
  for (const Size& s : sizes) EXPECT_EQ(ReadFile(board / s.file).size(), s.bytes) << s.file;
  // Each program file holds its own original name as text, so the content proves which file was
  // renamed: XBDEXE.225 has to come from XBD.EXE.
  EXPECT_EQ(ReadText(board / "XBDEXE.225"), "XBD.EXE");
  EXPECT_EQ(ReadText(board / "XBDEXPRT.225"), "XBDEXPRT.EXE");
}

}  // namespace
}  // namespace xbd::convert
