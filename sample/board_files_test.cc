// The file table walks the board's tree through the disk: what a symbolic
// link inside the tree does to it.
#include "sample/board_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "records/testing/board_fixture.h"

namespace xbd::sample {
namespace {

using xbd::testing::TempDir;

std::vector<std::string> PathsOf(const BoardFiles& board) {
  std::vector<std::string> paths;
  for (const BoardFile& file : board.files) paths.push_back(file.path + " " + std::to_string(file.bytes));
  return paths;
}

// A link to a directory is not entered, so that one that leads back up
// ends no walk in a loop and lists nothing twice; a link to a file is
// listed under its own name, and a dangling one not at all.
TEST(BoardFiles, ListsLinkedFilesButEntersNoLinkedDirectory) {
  TempDir dir;
  const std::string root = dir / "board";
  xbd::testing::MakeDirectory(root);
  xbd::testing::MakeDirectory(root + "/MSG");
  xbd::testing::WriteText(root + "/MSG/A.TXT", "ab");
  xbd::testing::WriteText(dir / "OUTSIDE.TXT", "outside");
  ASSERT_EQ(::symlink("..", (root + "/MSG/UP").c_str()), 0);
  ASSERT_EQ(::symlink((root + "/MSG").c_str(), (root + "/SAME").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "OUTSIDE.TXT").c_str(), (root + "/LINKED.TXT").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "NONE").c_str(), (root + "/DANGLING").c_str()), 0);

  EXPECT_EQ(PathsOf(ListBoardFiles(root)), (std::vector<std::string>{"LINKED.TXT 7", "MSG/A.TXT 2"}));
}

}  // namespace
}  // namespace xbd::sample
