/*
 * Puts small 2.25 boards on the host's disk, runs xbd-convert on them, and spells out the screen
 * and log that a run should give. Whole outputs are put together from parts: a text for each step,
 * the run of later steps taken from one table, and an ending with or without errors. The log can
 * be checked as one string with CR LF, through ConvertedStepLog and LaterStepsLog, or as split
 * lines, through LogFrom, Step and Join.
 */
#include "testing/testing_board.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace xbd::convert::testing {

// Unlike xbd::testing::WriteBoard, this writes no PRIMARY.NDX and makes no directories; everything
// lies directly in `dir`.
void WriteCleanBoard(const std::string& dir) {
  using namespace xbd::testing;
  WriteRecords(dir + "/BOARD.XBD", std::vector<SystemRecord206>{SampleSystemRecord(1)});
  WriteRecords(dir + "/USER.XBD", std::vector<UserRecord206>{SampleUserRecord(1), SampleUserRecord(2)});
  WriteLaterStepFiles(dir);
}

void WriteLaterStepFiles(const std::string& dir) {
  for (const char* name : {"MSG.XBD", "MAINFILE.XBD", "EVENT.XBD"})
    xbd::testing::WriteFile(dir + "/" + name, {});
}

RunResult RunConvert(const std::string& dir, RunOptions options) {
  // Empty input counts as not given, so a run without any input cannot be had through this
  // function.
  if (options.input.empty()) options.input = kRunToTheEnd;
  options.env.emplace_back("XBD_DRIVE_C", "");
  return xbd::testing::Run("xbd-convert", dir, options);
}

std::string WarningScreen() {
  return "\n"
         "\n"
         "XBD Data File Conversion\n"
         "\n"
         "\n"
         "\n"
         "This program performs a major conversion of your XBD data files.  Once\n"
         "it starts, it must continue uninterrupted.  In the case of a power outage\n"
         "data files could be damaged.  If this occurs, restore all data files\n"
         "from backup and begin the process again.\n"
         "\n"
         "If you have not backed up the following files, do NOT run this program!\n"
         "\n"
         "             BOARD.XBD               USER.XBD\n"
         "             MSG.XBD                 MAINFILE.XBD\n"
         "             EVENT.XBD               PROTO.XBD\n"
         "\n"
         "             All file section subdirectory files (*.XBD).\n"
         "             All message header files (/MSG/*.HDR).\n"
         "             All door section files (DOOR*.XBD).\n"
         "\n"
         "\n"
         "\n"
         "\n"
         "Last chance to exit -- Stop Program? "
         "\n"
         "\n"
         "\n";
}

// The counter is rebuilt as a carriage return and a number for each record: 3 records give
// "\r1\r2\r3". With 0 there is no counter, and the line end of "Converting records" is followed at
// once by the one before "Conversion successful.".
std::string ConvertedStepScreen(const std::string& fileName, const std::string& oldName, int records) {
  std::string screen = "\nRenaming " + fileName + " --> " + oldName + "\nConverting records\n";
  for (int i = 1; i <= records; ++i) screen += "\r" + std::to_string(i);
  return screen + "\nConversion successful.\n";
}

// The log has neither the "Converting records" line nor the counter, so it needs no record count.
std::string ConvertedStepLog(const std::string& fileName, const std::string& oldName) {
  return "\r\nRenaming " + fileName + " --> " + oldName + "\r\nConversion successful.\r\n";
}

namespace {

// The later steps of a board with WriteLaterStepFiles, by their names.
const char* const kLaterSteps[][2] = {
    {"msg.xbd", "msg.225"},           {"mainfile.xbd", "mainfile.225"}, {"EVENT.XBD", "EVENT.225"},
    {"PROTO.XBD", "PROTO.225"},       {"DOORMAIN.XBD", "DOORMAIN.225"}, {"DOORFILE.XBD", "DOORFILE.225"},
    {"DOORSYSM.XBD", "DOORSYSM.225"}, {"DOORSYSF.XBD", "DOORSYSF.225"},
};

}  // namespace

// `first` indexes kLaterSteps: 3 starts at PROTO.XBD and gives the five tables, and 8 or more
// gives an empty string. The record count is 0 throughout, as each of these files is empty.
std::string LaterStepsScreen(std::size_t first) {
  std::string screen;
  for (std::size_t i = first; i < std::size(kLaterSteps); ++i)
    screen += ConvertedStepScreen(kLaterSteps[i][0], kLaterSteps[i][1], 0);
  return screen;
}

// Reads the same table with the same meaning of `first` as LaterStepsScreen, so equal arguments
// describe the same steps on screen and in the log.
std::string LaterStepsLog(std::size_t first) {
  std::string log;
  for (std::size_t i = first; i < std::size(kLaterSteps); ++i)
    log += ConvertedStepLog(kLaterSteps[i][0], kLaterSteps[i][1]);
  return log;
}

// Holds two "Press <ENTER>" prompts, which take the two Enters of kRunToTheEnd. Nothing typed is
// echoed, so the line ends right after each prompt are the program's own.
std::string SuccessEnding() {
  return "\n\n\n"
         "\a\a\aAll Done!\n"
         "\n\n\n"
         "\n\n\n"
         "Conversion complete.  Versions of XBD prior to v2.26 are *NOT* compatible\n"
         "with the current data files.  If you back up to a previous version, you\n"
         "must restore the data files from backup.\n"
         "\n"
         "The /XBD & /MSG directories contain old data files, renamed with the\n"
         "extension 225.  Other old data files will also be found in the file\n"
         "section subdirectories.  These files may now be safely deleted.\n"
         "\n"
         "The file CONVERT.LOG may also be deleted.\n"
         "\n\n\n"
         "Press <ENTER> to continue ==> "
         "\n\n\n"
         "All supporting files, such as XBDPURGE.EXE, have been renamed with\n"
         "the extension .225.  These may also be deleted.\n"
         "\n"
         "Now copy the following files to the main XBD directory:\n"
         "\n"
         "    XBD.EXE        XBDDSORT.EXE          XBDEXPRT.EXE\n"
         "    XBD.OVR        XBDFSORT.EXE          XBDIMPRT.EXE\n"
         "                   XBDHSORT.EXE          XBDUSER.EXE\n"
         "                   XBDPURGE.EXE          XBDFCNT.EXE\n"
         "                   XBDPATH.EXE           DOSSHELL.BAT\n"
         "\n"
         "All XBD doors must also be replaced with upgraded versions.\n"
         "\n"
         "Any doors that are not immediately replaced must be disabled.\n"
         "\n\n\n"
         "Press <ENTER> to continue ==> "
         "\n\n";
}

// This ending has no prompt, so a run with errors leaves the two Enters of kRunToTheEnd unread.
std::string ErrorsEnding() {
  return "\n\n\n"
         "\a\a\aAll Done!\n"
         "\n\n\n"
         "Errors have occurred in the conversion and are recorded in CONVERT.LOG.\n"
         "\n"
         "Please examine the log to determine the nature of these errors before\n"
         "continuing.\n"
         "\n"
         "\n\n";
}

// `from` must equal a whole line. When no line matches, the test gets a failure naming the text,
// and the result is empty.
std::vector<std::string> LogFrom(const TempDir& board, const std::string& from) {
  std::vector<std::string> log = xbd::testing::LogLines(xbd::testing::ReadText(board / "CONVERT.LOG"));
  auto at = std::find(log.begin(), log.end(), from);
  EXPECT_NE(at, log.end()) << from;
  // Stepping back one line is allowed only when a match was found and it is not the first line;
  // the line before is taken without checking that it is empty.
  return std::vector<std::string>(at == log.begin() || at == log.end() ? at : at - 1, log.end());
}

// These are the lines that ConvertedStepLog's text splits into: its leading CR LF gives the empty
// first line, and its last one ends the third line without adding a fourth.
std::vector<std::string> Step(const std::string& file, const std::string& old) {
  return {"", "Renaming " + file + " --> " + old, "Conversion successful."};
}

// A nested table's step has an empty line where Step has the renaming line.
std::vector<std::string> NestedStep() { return {"", "", "Conversion successful."}; }

std::vector<std::string> PassedOver(const std::string& file) {
  return {"", file + " is converted only once in a run; passed over."};
}

// Parts keep their order and repeated lines stay, so the result can be compared directly with what
// LogFrom returns.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace xbd::convert::testing
