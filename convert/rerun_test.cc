// A second run on a board that was not restored after a run that stopped
// or failed part way: the ".225" files are then the only copies of the
// originals, and no rerun may put anything else in their place.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using testing::Bytes;
using testing::RunConvert;
using testing::RunResult;
using testing::TempDir;
using xbd::testing::Exists;
using xbd::testing::ReadFile;
using xbd::testing::ReadText;

// The files of WriteBoardWithEveryFile that a whole run renames to ".225", by
// their host names, with the names of their steps' "Renaming" lines.
struct Renamed {
  const char* host;
  const char* backup;
  const char* fileName;  // as the step spells them
  const char* oldName;
};
const Renamed kRenamed[] = {
    {"BOARD.XBD", "BOARD.225", "Board.xbd", "Board.225"},
    {"USER.XBD", "USER.225", "User.xbd", "User.225"},
    {"MSG/MSG.XBD", "MSG/MSG.225", "MSG\\msg.xbd", "MSG\\msg.225"},
    {"FILES/MAINFILE.XBD", "FILES/MAINFILE.225", "FILES\\mainfile.xbd", "FILES\\mainfile.225"},
    {"EVENT.XBD", "EVENT.225", "EVENT.XBD", "EVENT.225"},
    {"PROTO.XBD", "PROTO.225", "PROTO.XBD", "PROTO.225"},
    {"DOORMAIN.XBD", "DOORMAIN.225", "DOORMAIN.XBD", "DOORMAIN.225"},
    {"GAMES.XBD", "GAMES.225", "GAMES.XBD", "GAMES.225"},
};

std::map<std::string, Bytes> Originals(const TempDir& board) {
  std::map<std::string, Bytes> files;
  for (const Renamed& r : kRenamed) files[r.host] = ReadFile(board / r.host);
  return files;
}

// The state a run leaves when each of these steps renamed its file and
// then could not write a byte of the new one: killed at once, or a full
// disk.
void RenameAndLeaveEmpty(const TempDir& board, const Renamed& r) {
  ASSERT_EQ(std::rename((board / r.host).c_str(), (board / r.backup).c_str()), 0);
  xbd::testing::WriteFile(board / r.host, {});
}

std::string KeptLine(const Renamed& r) {
  return std::string(r.oldName) + " is kept: it differs from " + r.fileName + ".";
}

// (a) Killed right after the new BOARD.XBD was created: the rerun keeps
// BOARD.225, says so, and fails the step.
TEST(RerunTest, AfterAKillTheOnlyCopyOfTheSystemRecordIsKept) {
  TempDir board;
  xbd::testing::WriteBoardWithEveryFile(board.path());
  auto originals = Originals(board);
  RenameAndLeaveEmpty(board, kRenamed[0]);

  RunResult run = RunConvert(board.path());
  EXPECT_NE(run.out.find("\nRenaming Board.xbd --> Board.225\n"
                         "Board.225 is kept: it differs from Board.xbd.\n"
                         "File not found!!\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadText(board / "CONVERT.LOG")
                .find("\r\nRenaming Board.xbd --> Board.225\r\n"
                      "Board.225 is kept: it differs from Board.xbd.\r\n"
                      "File not found!!\r\n"),
            0u);
  EXPECT_EQ(ReadFile(board / "BOARD.225"), originals["BOARD.XBD"]);
  EXPECT_GE(run.status, 1);
  EXPECT_NE(run.out.find(testing::ErrorsEnding()), std::string::npos);
}

// (b) A disk with no room for any new file: after space is freed, the
// rerun keeps every backup. Those of the main directory are named; the
// rerun does not reach the message and section directories, since the
// system record is not converted and names them no longer.
TEST(RerunTest, AfterAFullDiskEveryBackupIsKept) {
  TempDir board;
  xbd::testing::WriteBoardWithEveryFile(board.path());
  auto originals = Originals(board);
  for (const Renamed& r : kRenamed) RenameAndLeaveEmpty(board, r);

  RunResult run = RunConvert(board.path());
  for (const Renamed& r : kRenamed) EXPECT_EQ(ReadFile(board / r.backup), originals[r.host]) << r.host;
  std::string log = ReadText(board / "CONVERT.LOG");
  for (int step : {0, 1, 4, 5, 6}) {
    const Renamed& r = kRenamed[step];
    EXPECT_NE(log.find(std::string("\r\nRenaming ") + r.fileName + " --> " + r.oldName + "\r\n" +
                       KeptLine(r) + "\r\nFile not found!!\r\n"),
              std::string::npos)
        << log;
  }
  // Those five, and the message and section steps, which find no file.
  EXPECT_EQ(run.status, 7) << run.out;
  EXPECT_FALSE(Exists(board / "XBDEXE.225"));
}

// (c) A write of BOARD.XBD that fails (an I/O error): the user step still
// converts USER.XBD. The rerun must not replace USER.225, the only copy of
// the users in the old layout, by the converted user file.
TEST(RerunTest, AfterAFailedWriteTheUsersAreKept) {
  TempDir board;
  xbd::testing::WriteBoardWithEveryFile(board.path());
  auto originals = Originals(board);

  // The first write of a record of the run: BOARD.XBD's only record
  // (every write before it is a line of CONVERT.LOG, which follows a
  // create or an open of the log, not a seek).
  TempDir reference;
  xbd::testing::WriteBoardWithEveryFile(reference.path());
  testing::RunOptions listing;
  listing.env.emplace_back("XBD_LIST_OPERATIONS", reference / "KINDS.TXT");
  ASSERT_EQ(RunConvert(reference.path(), listing).status, 0);
  std::string kinds = ReadText(reference / "KINDS.TXT");
  std::size_t write = kinds.find("nsw");
  ASSERT_NE(write, std::string::npos) << kinds;
  testing::RunOptions failing;
  failing.env.emplace_back("XBD_FAIL_AT", std::to_string(write + 3) + ":101");

  RunResult first = RunConvert(board.path(), failing);
  ASSERT_NE(first.out.find("Unable to create new BOARD.XBD."), std::string::npos) << first.out;
  ASSERT_EQ(ReadFile(board / "BOARD.XBD").size(), 0u);
  ASSERT_EQ(ReadFile(board / "USER.XBD").size(), 2 * 1920u);

  RunResult rerun = RunConvert(board.path());
  EXPECT_NE(rerun.out.find("Board.225 is kept: it differs from Board.xbd.\nFile not found!!\n"
                           "\nRenaming User.xbd --> User.225\n"
                           "User.225 is kept: it differs from User.xbd.\nFile not found!!\n"),
            std::string::npos)
      << rerun.out;
  EXPECT_EQ(ReadFile(board / "USER.225"), originals["USER.XBD"]);
  EXPECT_EQ(ReadFile(board / "BOARD.225"), originals["BOARD.XBD"]);
  EXPECT_EQ(ReadFile(board / "USER.XBD").size(), 2 * 1920u);
}

// After restoring from the same backup, every backup holds what the
// restored file holds and gives way to it: the rerun is a clean run.
TEST(RerunTest, AfterRestoringFromTheSameBackupEveryBackupIsReplaced) {
  TempDir board;
  xbd::testing::WriteBoardWithEveryFile(board.path());
  auto originals = Originals(board);
  ASSERT_EQ(RunConvert(board.path()).status, 0);
  xbd::testing::WriteBoardWithEveryFile(board.path());  // restored
  std::remove((board / "MSG.XBD").c_str());             // the copy that the first run made

  RunResult rerun = RunConvert(board.path());
  EXPECT_EQ(rerun.status, 0) << rerun.out;
  EXPECT_EQ(rerun.out.find("is kept"), std::string::npos) << rerun.out;
  for (const Renamed& r : kRenamed) EXPECT_EQ(ReadFile(board / r.backup), originals[r.host]);
}

}  // namespace
}  // namespace xbd::convert
