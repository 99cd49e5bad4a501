// End to end: the main-directory check of xbd-convert, which refuses a
// directory without BOARD.XBD and a board that is already converted, and
// touches nothing then.
#include "convert/main_directory_check.h"

#include <gtest/gtest.h>

#include "testing/board_tree.h"
#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using testing::RunConvert;
using testing::RunOptions;
using testing::RunResult;
using testing::TempDir;
using xbd::testing::ReadTree;
using xbd::testing::SetReadOnly;
using xbd::testing::WriteFile;

TEST(MainDirectoryTest, WithoutBoardXbdNothingIsTouched) {
  TempDir dir;
  WriteFile(dir / "XBDEXE.225", {1});
  WriteFile(dir / "USER.XBD", {2});
  auto before = ReadTree(dir.path());
  RunResult run = RunConvert(dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, testing::WarningScreen() +
                         "\n2\n\n\a\aThis program must be run from the main XBD directory!\n\n");
  EXPECT_EQ(ReadTree(dir.path()), before);
}

TEST(MainDirectoryTest, ReadOnlyBoardXbdIsCode5) {
  TempDir board;
  testing::WriteCleanBoard(board.path());
  SetReadOnly(board / "BOARD.XBD", true);
  auto before = ReadTree(board.path());
  RunOptions options;
  options.errorApart = true;
  RunResult run = RunConvert(board.path(), options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, testing::WarningScreen() +
                         "\n5\n\n\a\aThis program must be run from the main XBD directory!\n\n");
  EXPECT_EQ(run.err, "xbd-convert: BOARD.XBD: is read-only\n");
  EXPECT_EQ(ReadTree(board.path()), before);
}

// A second run would rename the new files over the only old ones.
TEST(MainDirectoryTest, AnAlreadyConvertedBoardIsRefused) {
  TempDir board;
  testing::WriteCleanBoard(board.path());
  ASSERT_EQ(RunConvert(board.path()).status, 0);
  auto before = ReadTree(board.path());
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, testing::WarningScreen() +
                         "\n\a\aThe data files of this board are already converted to version 2.26!\n"
                         "To convert them again, first restore the version 2.25 files from backup.\n\n");
  EXPECT_EQ(ReadTree(board.path()), before);
}

}  // namespace
}  // namespace xbd::convert
