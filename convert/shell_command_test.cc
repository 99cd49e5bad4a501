#include "convert/shell_command.h"

#include <gtest/gtest.h>

#include "testing/testing_board_in_memory.h"

namespace xbd::convert {
namespace {

using testing::Bytes;
using testing::InBoardDirectory;

class ShellCommandTest : public InBoardDirectory {};

TEST_F(ShellCommandTest, DeleteRemovesOnlyTheRenamedProgramFiles) {
  for (const char* name : {"XBDEXE.225", "xbdovr.225", "XBD.225", "XBDDSORT.225", "BOARD.225", "XBDEXE.EXE",
                           "XBDLONGNAME.225", "XBDRO.225"})
    WriteFile(Path(name), {1});
  SetReadOnly(Path("XBDRO.225"), true);  // DEL leaves a read-only file alone
  run.ShellLaunchCode = 7;
  ShellCommand(run, Shell::DeleteOldPrograms);
  EXPECT_EQ(run.ShellLaunchCode, 0);
  EXPECT_EQ(ListDirectory(Path("")),
            (std::vector<std::string>{"BOARD.225", "XBDEXE.EXE", "XBDLONGNAME.225", "XBDRO.225"}));
}

TEST_F(ShellCommandTest, RenamesKeepTheCharactersMatchedByWildcards) {
  for (const char* name :
       {"XBDDSORT.EXE", "xbdfsort.exe", "XBDSORT.EXE", "XBDEXPRT.EXE", "XBDIMPRT.EXE", "XBDXPRT.EXE",
        "XBDPURGE.EXE", "XBDUSER.EXE", "XBD.EXE", "XBD.OVR", "XBDFCNT.EXE", "XBDPATH.EXE"})
    WriteFile(Path(name), {1});
  RenameProgramFiles(run);
  EXPECT_EQ(ListDirectory(Path("")),
            (std::vector<std::string>{"XBDDSORT.225", "XBDEXE.225", "XBDEXPRT.225", "XBDFCNT.EXE",
                                      "XBDFSORT.225", "XBDIMPRT.225", "XBDOVR.225", "XBDPATH.EXE",
                                      "XBDPURGE.225", "XBDSORT.EXE", "XBDUSER.225", "XBDXPRT.EXE"}));
}

TEST_F(ShellCommandTest, MovesTheMessageAreaFileIntoTheMainDirectory) {
  MakeDirectory(Path("Msg"));
  WriteFile(Path("Msg/msg.xbd"), {1, 2, 3});
  WriteFile(Path("MSG.XBD"), {9});  // COPY replaces a file of that name
  const std::string messageDir = "MSG\\";
  MoveMessageAreaFile(run, messageDir);
  EXPECT_EQ(run.ShellLaunchCode, 0);
  EXPECT_EQ(ReadFile(Path("MSG.XBD")), (Bytes{1, 2, 3}));
  EXPECT_FALSE(Exists(Path("Msg/msg.xbd")));
}

// The delete removes the only converted message area file unless the copy
// is safely in the main directory.
TEST_F(ShellCommandTest, DeletesOnlyAfterASuccessfulCopy) {
  MakeDirectory(Path("MSG"));
  const std::string messageDir = "MSG\\";

  WriteFile(Path("MSG/MSG.XBD"), {1});
  WriteFile(Path("MSG.XBD"), {9});
  SetReadOnly(Path("MSG.XBD"), true);
  MoveMessageAreaFile(run, messageDir);
  EXPECT_EQ(ReadFile(Path("MSG/MSG.XBD")), (Bytes{1}));
  EXPECT_EQ(ReadFile(Path("MSG.XBD")), (Bytes{9}));

  SetReadOnly(Path("MSG.XBD"), false);
  ShellCommand(run, Shell::DeleteMessageAreaFile, messageDir);  // no copy in this run
  EXPECT_EQ(ReadFile(Path("MSG/MSG.XBD")), (Bytes{1}));

  Remove(Path("MSG/MSG.XBD"));  // the message step found nothing
  MoveMessageAreaFile(run, messageDir);
  EXPECT_EQ(ReadFile(Path("MSG.XBD")), (Bytes{9}));
}

// MessageDir comes from BOARD.XBD. Whatever it names, the file in the main
// directory is never deleted, and nothing outside the board is reached.
TEST_F(ShellCommandTest, MessageDirThatIsTheMainDirectoryOrClimbsOutMovesNothing) {
  WriteFile(Path("MSG.XBD"), {1});
  WriteFile(Outside("MSG.XBD"), {2});
  MakeDirectory(Outside("MSG"));
  WriteFile(Outside("MSG/MSG.XBD"), {3});
  for (const char* dir : {"", ".\\", "..\\", "..\\..\\", "..\\..\\MSG\\", "NOSUCH\\", "MSG.XBD\\"}) {
    MoveMessageAreaFile(run, dir);
    EXPECT_EQ(run.ShellLaunchCode, 0) << dir;
    EXPECT_EQ(ReadFile(Path("MSG.XBD")), (Bytes{1})) << dir;
    EXPECT_EQ(ReadFile(Outside("MSG.XBD")), (Bytes{2})) << dir;
    EXPECT_EQ(ReadFile(Outside("MSG/MSG.XBD")), (Bytes{3})) << dir;
  }
}

}  // namespace
}  // namespace xbd::convert
