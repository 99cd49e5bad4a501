// End-to-end runs of xbd-convert on small boards in temporary directories.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/failure.h"
#include "testing/board_tree.h"
#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using testing::Bytes;
using testing::RunConvert;
using testing::RunOptions;
using testing::RunResult;
using testing::TempDir;
using xbd::testing::Exists;
using xbd::testing::ListDirectory;
using xbd::testing::ReadFile;
using xbd::testing::ReadText;
using xbd::testing::SetReadOnly;
using xbd::testing::WriteFile;
using xbd::testing::WriteText;

std::string CleanRunLog() {
  return testing::ConvertedStepLog("Board.xbd", "Board.225") +
         testing::ConvertedStepLog("User.xbd", "User.225") + testing::LaterStepsLog();
}

// The files that a clean run leaves in the main directory of a board with
// the later steps' files there, with `more` besides.
std::vector<std::string> CleanRunFiles(std::vector<std::string> more = {}) {
  std::vector<std::string> files = {
      "BOARD.225",    "BOARD.XBD",    "CONVERT.LOG",  "DOORFILE.225", "DOORFILE.XBD", "DOORMAIN.225",
      "DOORMAIN.XBD", "DOORSYSF.225", "DOORSYSF.XBD", "DOORSYSM.225", "DOORSYSM.XBD", "EVENT.225",
      "EVENT.XBD",    "MAINFILE.225", "MAINFILE.XBD", "MSG.225",      "MSG.XBD",      "PROTO.225",
      "PROTO.XBD",    "USER.225",     "USER.XBD"};
  files.insert(files.end(), more.begin(), more.end());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(StopQuestionTest, YesStopsBeforeAnythingIsTouched) {
  struct Case {
    std::string answer;
    bool stops;
  };
  const Case cases[] = {
      {"y\n", true},  {"Y\n", true}, {"yes\n", true}, {"Yellow", true},
      {"n\n", false}, {"\n", false}, {" y\n", false}, {"", true} /* end of input: no answer at all */,
  };
  for (const Case& c : cases) {
    TempDir board;
    testing::WriteCleanBoard(board.path());
    auto before = xbd::testing::ReadTree(board.path());
    xbd::testing::RunOptions options;
    options.input = c.answer.empty() ? std::string("") : c.answer + "\n\n";
    options.env.emplace_back("XBD_DRIVE_C", "");
    RunResult run = xbd::testing::Run("xbd-convert", board.path(), options);
    if (c.stops) {
      EXPECT_EQ(run.status, 0) << c.answer;
      EXPECT_EQ(run.out, testing::WarningScreen().substr(0, testing::WarningScreen().size() - 3)) << c.answer;
      EXPECT_EQ(xbd::testing::ReadTree(board.path()), before) << c.answer;
    } else {
      EXPECT_EQ(run.status, 0) << c.answer << run.out;
      EXPECT_EQ(ReadText(board / "CONVERT.LOG"), CleanRunLog()) << c.answer;
    }
  }
}

// Once the operator has answered, end of input at the two pauses only
// ends the pauses: the run goes on to its end.
TEST(StopQuestionTest, EndOfInputAtThePausesGoesOn) {
  TempDir board;
  testing::WriteCleanBoard(board.path());
  WriteText(board / "XBD.EXE", "program");
  xbd::testing::RunOptions options;
  options.input = "n\n";
  RunResult run = RunConvert(board.path(), options);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ReadText(board / "CONVERT.LOG"), CleanRunLog());
  EXPECT_EQ(run.out.substr(run.out.size() - testing::SuccessEnding().size()), testing::SuccessEnding());
  EXPECT_EQ(ReadText(board / "XBDEXE.225"), "program");
}

TEST(ConvertRunTest, CleanRunShowsLogsAndEndsWithStatus0) {
  TempDir board;
  testing::WriteCleanBoard(board.path());
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, testing::WarningScreen() + testing::ConvertedStepScreen("Board.xbd", "Board.225", 1) +
                         testing::ConvertedStepScreen("User.xbd", "User.225", 2) +
                         testing::LaterStepsScreen() + testing::SuccessEnding());
  EXPECT_EQ(ReadText(board / "CONVERT.LOG"), CleanRunLog());
  EXPECT_EQ(ListDirectory(board.path()), CleanRunFiles());
  EXPECT_EQ(ReadFile(board / "BOARD.XBD").size(), 920u);
  EXPECT_EQ(ReadFile(board / "USER.XBD").size(), 2 * 1920u);
}

TEST(ConvertRunTest, SuccessRenamesTheProgramFilesAfterRemovingEarlierOnes) {
  TempDir board;
  testing::WriteCleanBoard(board.path());
  for (const char* name : {"XBD.EXE", "XBD.OVR", "XBDDSORT.EXE", "XBDHSORT.EXE", "XBDEXPRT.EXE",
                           "XBDIMPRT.EXE", "XBDPURGE.EXE", "XBDUSER.EXE", "XBDFCNT.EXE"})
    WriteText(board / name, std::string("new ") + name);
  // Left by an earlier run; removed first, so that this run's renames work.
  for (const char* name : {"XBDEXE.225", "XBDOVR.225", "XBDDSORT.225", "XBDOLD.225"})
    WriteText(board / name, "old");
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ListDirectory(board.path()),
            CleanRunFiles({"XBDDSORT.225", "XBDEXE.225", "XBDEXPRT.225", "XBDFCNT.EXE", "XBDHSORT.225",
                           "XBDIMPRT.225", "XBDOVR.225", "XBDPURGE.225", "XBDUSER.225"}));
  EXPECT_EQ(ReadText(board / "XBDEXE.225"), "new XBD.EXE");
  EXPECT_EQ(ReadText(board / "XBDOVR.225"), "new XBD.OVR");
  EXPECT_EQ(ReadText(board / "XBDDSORT.225"), "new XBDDSORT.EXE");
  EXPECT_EQ(ReadText(board / "XBDIMPRT.225"), "new XBDIMPRT.EXE");
}

TEST(ConvertRunTest, MissingUserFileEndsWithTheErrorsScreenAndRenamesNoProgram) {
  TempDir board;
  xbd::testing::WriteRecords(board / "BOARD.XBD",
                             std::vector<SystemRecord206>{xbd::testing::SampleSystemRecord(1)});
  testing::WriteLaterStepFiles(board.path());
  WriteText(board / "XBD.EXE", "program");
  WriteText(board / "XBDEXE.225", "earlier");
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, testing::WarningScreen() + testing::ConvertedStepScreen("Board.xbd", "Board.225", 1) +
                         "\nRenaming User.xbd --> User.225\nFile not found!!\n" +
                         testing::LaterStepsScreen() + testing::ErrorsEnding());
  EXPECT_EQ(ReadText(board / "CONVERT.LOG"),
            testing::ConvertedStepLog("Board.xbd", "Board.225") +
                "\r\nRenaming User.xbd --> User.225\r\nFile not found!!\r\n" + testing::LaterStepsLog());
  EXPECT_EQ(ReadText(board / "XBD.EXE"), "program");
  EXPECT_FALSE(Exists(board / "XBDEXE.225"));  // the clean-up at the start still ran
}

// A board restored from its backup after an earlier run: the log grows,
// and the backups of the earlier run give way to the restored files.
TEST(ConvertRunTest, RunOnARestoredBoardAppendsTheLogAndReplacesOldBackups) {
  TempDir board;
  testing::WriteCleanBoard(board.path());
  ASSERT_EQ(RunConvert(board.path()).status, 0);
  testing::WriteCleanBoard(board.path());
  Bytes restoredBoard = ReadFile(board / "BOARD.XBD");
  Bytes restoredUsers = ReadFile(board / "USER.XBD");
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ReadText(board / "CONVERT.LOG"), CleanRunLog() + CleanRunLog());
  EXPECT_EQ(ReadFile(board / "BOARD.225"), restoredBoard);
  EXPECT_EQ(ReadFile(board / "USER.225"), restoredUsers);
}

// A read-only data file cannot be opened: renamed, it is the old file that
// cannot be opened, and it stays under its ".225" name, still read-only.
TEST(ConvertRunTest, ReadOnlyUserFileCannotBeOpened) {
  TempDir board;
  testing::WriteCleanBoard(board.path());
  Bytes users = ReadFile(board / "USER.XBD");
  SetReadOnly(board / "USER.XBD", true);
  RunOptions options;
  options.errorApart = true;
  RunResult run = RunConvert(board.path(), options);
  EXPECT_EQ(run.status, 1) << run.out;
  // The renamed file keeps its attribute: the old file cannot be opened.
  EXPECT_EQ(run.err, "xbd-convert: User.225: is read-only\n");
  EXPECT_NE(run.out.find("\nRenaming User.xbd --> User.225\nConverting records\n"
                         "Unable to open old USER.XBD.\n\nRenaming msg.xbd"),
            std::string::npos)
      << run.out;
  EXPECT_FALSE(Exists(board / "USER.XBD"));
  EXPECT_EQ(ReadFile(board / "USER.225"), users);
  struct stat st;
  ASSERT_EQ(::stat((board / "USER.225").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
  EXPECT_NE(run.out.find(testing::ErrorsEnding()), std::string::npos);
}

// A log that cannot be appended to must not make a run with errors pass
// for a clean one.
TEST(ConvertRunTest, ReadOnlyLogStillShowsAndCountsErrors) {
  TempDir board;
  xbd::testing::WriteRecords(board / "BOARD.XBD",
                             std::vector<SystemRecord206>{xbd::testing::SampleSystemRecord(1)});
  testing::WriteLaterStepFiles(board.path());
  WriteText(board / "XBD.EXE", "program");
  WriteText(board / "CONVERT.LOG", "earlier\r\n");
  SetReadOnly(board / "CONVERT.LOG", true);
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, testing::WarningScreen() + testing::ConvertedStepScreen("Board.xbd", "Board.225", 1) +
                         "\nRenaming User.xbd --> User.225\nFile not found!!\n" +
                         testing::LaterStepsScreen() + testing::ErrorsEnding());
  EXPECT_EQ(ReadText(board / "CONVERT.LOG"), "earlier\r\n");
  EXPECT_FALSE(Exists(board / "XBDEXE.225"));
}

// A full disk: the second user no longer fits, nor do the 250 areas of
// MSG.XBD. Each step reports the new file it could not write, logs no
// success, and the old records stay whole.
TEST(ConvertRunTest, FullDiskWhileConvertingIsAnErrorNotASuccess) {
  TempDir board;
  testing::WriteCleanBoard(board.path());
  WriteText(board / "XBD.EXE", "program");
  Bytes users = ReadFile(board / "USER.XBD");
  xbd::testing::RunOptions options;
  options.fileSizeLimit = 3000;  // the log and BOARD.XBD fit, two 1920-byte users do not
  RunResult run = RunConvert(board.path(), options);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, testing::WarningScreen() + testing::ConvertedStepScreen("Board.xbd", "Board.225", 1) +
                         "\nRenaming User.xbd --> User.225\nConverting records\n\r1\r2"
                         "Unable to create new USER.XBD.\n"
                         "\nRenaming msg.xbd --> msg.225\nConverting records\n"
                         "Unable to create new MSG.XBD.\n"
                         "This error prevents coversion of Message .HDR files.\n" +
                         testing::LaterStepsScreen(1) + testing::ErrorsEnding());
  EXPECT_EQ(ReadText(board / "CONVERT.LOG"),
            testing::ConvertedStepLog("Board.xbd", "Board.225") +
                "\r\nRenaming User.xbd --> User.225\r\nUnable to create new USER.XBD.\r\n"
                "\r\nRenaming msg.xbd --> msg.225\r\nUnable to create new MSG.XBD.\r\n"
                "This error prevents coversion of Message .HDR files.\r\n" +
                testing::LaterStepsLog(1));
  EXPECT_EQ(ReadFile(board / "USER.225"), users);
  EXPECT_TRUE(Exists(board / "XBD.EXE"));
}

// A log that cannot grow is a failed checked write: the run stops at once
// with the failure report, before any file is renamed.
TEST(ConvertRunTest, FullDiskForTheLogEndsWithTheFailureReport) {
  TempDir board;
  testing::WriteCleanBoard(board.path());
  WriteText(board / "CONVERT.LOG", std::string(4000, 'x'));
  xbd::testing::RunOptions options;
  options.fileSizeLimit = 3000;
  RunResult run = RunConvert(board.path(), options);
  EXPECT_EQ(run.status, 101);
  EXPECT_NE(run.out.find("\nRuntime error 101 at "), std::string::npos) << run.out;
  EXPECT_TRUE(Exists(board / "BOARD.XBD"));
  EXPECT_FALSE(Exists(board / "BOARD.225"));
}

TEST(ConvertRunTest, MoreThan32767UsersAreNotConvertedInPart) {
  TempDir board;
  xbd::testing::WriteRecords(board / "BOARD.XBD",
                             std::vector<SystemRecord206>{xbd::testing::SampleSystemRecord(1)});
  testing::WriteLaterStepFiles(board.path());
  WriteFile(board / "USER.XBD", {});
  ASSERT_EQ(::truncate((board / "USER.XBD").c_str(), 32768L * 936 + 5), 0);  // sparse
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("\nRenaming User.xbd --> User.225\nConverting records\n"
                         "Unable to open old USER.XBD.\n"),
            std::string::npos)
      << run.out;
  EXPECT_FALSE(Exists(board / "USER.XBD"));
  EXPECT_EQ(ReadFile(board / "USER.225").size(), 32768u * 936 + 5);
}

}  // namespace
}  // namespace xbd::convert
