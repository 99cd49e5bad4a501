#include "convert/rename_and_convert.h"

#include <gtest/gtest.h>

#include "testing/testing_board_in_memory.h"

namespace xbd::convert {
namespace {

using testing::Bytes;
using testing::InBoardDirectory;

class RenameAndConvertTest : public InBoardDirectory {
 protected:
  bool RenameReplacing(const std::string& fromName, const std::string& toName) {
    return convert::RenameReplacing(run, ResolveName(board, fromName), ResolveName(board, toName));
  }
};

// The board was restored from the backup of the earlier run: the backup
// holds what the restored file holds, and gives way to it.
TEST_F(RenameAndConvertTest, ReplacesABackupThatHoldsTheSameBytes) {
  WriteFile(Path("USER.XBD"), {1, 2, 3});
  WriteFile(Path("user.225"), {1, 2, 3});
  StartScreen();
  EXPECT_TRUE(RenameReplacing("User.xbd", "User.225"));
  EXPECT_FALSE(Exists(Path("USER.XBD")));
  EXPECT_FALSE(Exists(Path("user.225")));
  EXPECT_EQ(ReadFile(Path("USER.225")), (Bytes{1, 2, 3}));
  EXPECT_EQ(Screen(), "");
}

// Any other backup may be the only copy of the original: it stays, the
// log says why, and the rename fails (not counted here: the step counts
// its "File not found!!").
TEST_F(RenameAndConvertTest, KeepsABackupThatDiffers) {
  const Bytes cases[][2] = {
      {{1, 2, 3}, {1, 2, 4}},  // same size, other bytes
      {{}, {1, 2, 3}},         // the new file of a run that stopped at once
      {{1, 2, 3}, {1, 2}},     // a prefix
  };
  for (const auto& c : cases) {
    WriteFile(Path("USER.XBD"), c[0]);
    WriteFile(Path("USER.225"), c[1]);
    StartScreen();
    EXPECT_FALSE(RenameReplacing("User.xbd", "User.225"));
    EXPECT_EQ(Screen(), "User.225 is kept: it differs from User.xbd.\n");
    EXPECT_EQ(ReadFile(Path("USER.XBD")), c[0]);
    EXPECT_EQ(ReadFile(Path("USER.225")), c[1]);
    EXPECT_EQ(run.log.ErrorCount, 0);
  }
  EXPECT_EQ(ReadText(Path("CONVERT.LOG")),
            "User.225 is kept: it differs from User.xbd.\r\n"
            "User.225 is kept: it differs from User.xbd.\r\n"
            "User.225 is kept: it differs from User.xbd.\r\n");
}

// Two files of one run kept under one ".225" name: the first backup is the
// only copy of its old file, so the second rename fails instead.
TEST_F(RenameAndConvertTest, NeverReplacesABackupOfThisRun) {
  WriteFile(Path("GENERAL.HDR"), {1});
  WriteFile(Path("general.hdx"), {2});
  EXPECT_TRUE(RenameReplacing("GENERAL.HDR", "GENERAL.225"));
  EXPECT_FALSE(RenameReplacing("GENERAL.HDX", "general.225"));
  EXPECT_EQ(ReadFile(Path("GENERAL.225")), (Bytes{1}));
  EXPECT_EQ(ReadFile(Path("general.hdx")), (Bytes{2}));
}

// With nothing to put in its place, a backup of an earlier run stays.
TEST_F(RenameAndConvertTest, KeepsAnEarlierBackupWhenTheFileIsMissing) {
  WriteFile(Path("USER.225"), {9});
  EXPECT_FALSE(RenameReplacing("User.xbd", "User.225"));
  EXPECT_EQ(ReadFile(Path("USER.225")), (Bytes{9}));
}

// A read-only backup cannot be removed, even one with the same bytes; it
// does not differ, so nothing is said of it.
TEST_F(RenameAndConvertTest, ReadOnlyBackupCannotBeReplaced) {
  WriteFile(Path("USER.XBD"), {1});
  WriteFile(Path("USER.225"), {1});
  SetReadOnly(Path("USER.225"), true);
  StartScreen();
  EXPECT_FALSE(RenameReplacing("User.xbd", "User.225"));
  EXPECT_EQ(Screen(), "");
  EXPECT_EQ(ReadFile(Path("USER.XBD")), (Bytes{1}));
  EXPECT_EQ(ReadFile(Path("USER.225")), (Bytes{1}));
}

// A name with a dot of its own cuts to the same 8.3 name with either
// extension: the file is its own ".225" name and must not be removed.
TEST_F(RenameAndConvertTest, TwoNamesOfOneFileLeaveItAlone) {
  WriteFile(Path("A.B"), {7});
  EXPECT_FALSE(RenameReplacing("A.B.HDR", "A.B.225"));
  EXPECT_EQ(ReadFile(Path("A.B")), (Bytes{7}));
}

// A converter that notes each call: a step's converter carries what it needs.
RecordConverter NotingCalls(std::vector<std::string>& calls) {
  return [&calls](ConvertRun&, const std::string& fileName, const std::string& oldName) {
    calls.push_back(fileName + "|" + oldName);
  };
}

TEST_F(RenameAndConvertTest, LogsRenamesAndHandsBothNamesToTheConverter) {
  std::vector<std::string> converterCalls;
  WriteFile(Path("BOARD.XBD"), {1});
  StartScreen();
  RenameAndConvert(run, {LogSubject::kBoard, "Board.xbd", "Board.225", NotingCalls(converterCalls)});
  EXPECT_EQ(Screen(), "\nRenaming Board.xbd --> Board.225\nConverting records\n");
  EXPECT_EQ(ReadText(Path("CONVERT.LOG")), "\r\nRenaming Board.xbd --> Board.225\r\n");
  EXPECT_EQ(converterCalls, (std::vector<std::string>{"Board.xbd|Board.225"}));
  EXPECT_EQ(ReadFile(Path("BOARD.225")), (Bytes{1}));
  EXPECT_EQ(run.log.ErrorCount, 0);
}

TEST_F(RenameAndConvertTest, FailedRenameIsFileNotFoundAndConvertsNothing) {
  std::vector<std::string> converterCalls;
  StartScreen();
  RenameAndConvert(run,
                   {LogSubject::kMessageAreas, "MSG\\msg.xbd", "MSG\\msg.225", NotingCalls(converterCalls)});
  RenameAndConvert(
      run, {LogSubject::kNestedDoorTable, "DOORNEST.XBD", "DOORNEST.225", NotingCalls(converterCalls)});
  EXPECT_EQ(Screen(),
            "\nRenaming MSG\\msg.xbd --> MSG\\msg.225\nFile not found!!\n"
            "This error prevents coversion of Message .HDR files.\n"
            "\n\n\n");
  EXPECT_EQ(ReadText(Path("CONVERT.LOG")),
            "\r\nRenaming MSG\\msg.xbd --> MSG\\msg.225\r\nFile not found!!\r\n"
            "This error prevents coversion of Message .HDR files.\r\n"
            "\r\n\r\n\r\n");
  EXPECT_TRUE(converterCalls.empty());
  EXPECT_EQ(run.log.ErrorCount, 2);
}

}  // namespace
}  // namespace xbd::convert
