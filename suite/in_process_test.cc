// Programs as functions: RECAST1 then RECAST2 run one after the other in
// this process, over one overlay of a pre-2.06 sample board, give the
// files, the statuses and the screen that the two programs give as two
// processes on a copy of the same board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk/overlay_disk.h"
#include "disk/real_disk.h"
#include "recast/programs.h"
#include "records/console.h"
#include "records/program_run.h"
#include "records/whole_file.h"
#include "sample/sample_board.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd {
namespace {

using testing::BoardTree;

// Every regular file below `root` as the disk shows it.
void ReadTreeOf(Disk& disk, const std::string& root, const std::string& below, BoardTree& tree) {
  std::vector<std::string> names;
  ASSERT_EQ(disk.List(below.empty() ? root : root + "/" + below, &names), 0);
  for (const std::string& name : names) {
    const std::string relative = below.empty() ? name : below + "/" + name;
    const std::string path = root + "/" + relative;
    const EntryKind kind = disk.Look(path).kind;
    if (kind == EntryKind::Directory) {
      ReadTreeOf(disk, root, relative, tree);
    } else if (kind == EntryKind::Regular) {
      const std::string bytes = ReadWholeFile(disk, path);
      tree[relative] = testing::Bytes(bytes.begin(), bytes.end());
    }
  }
}

TEST(InProcessTest, Recast1ThenRecast2OverOneOverlayAsTwoProcesses) {
  sample::SampleBoardOptions options;
  options.version = sample::BoardVersion::Pre206;
  options.users = 5;
  options.areas = 4;
  options.messages = 3;
  options.sections = 3;
  testing::TempDir processes, inProcess;
  const std::string board = processes / "bbs", copy = inProcess / "bbs";
  ASSERT_EQ(sample::WriteSampleBoard(board, options), "");
  ASSERT_EQ(sample::WriteSampleBoard(copy, options), "");
  const BoardTree untouched = testing::ReadTree(copy);

  const testing::RunResult first = testing::Run("xbd-recast1", board, testing::WithArgs({"/Y"}));
  const testing::RunResult second = testing::Run("xbd-recast2", board, testing::WithArgs({"/M"}));
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_EQ(second.status, 0) << second.out;
  ASSERT_NE(testing::TreeDifference(untouched, testing::ReadTree(board)), "");  // it did change

  RealDisk real(true), spill(true);
  OverlayDisk overlay(real, spill, {});
  const std::string saved = testing::EnterDirectory(copy);
  std::string firstScreen, secondScreen, errors;
  Console firstConsole(firstScreen, errors, ""), secondConsole(secondScreen, errors, "");
  const int firstStatus = RunProgramOn(overlay, firstConsole, {"xbd-recast1", "/Y"}, RunRecast1);
  const int secondStatus = RunProgramOn(overlay, secondConsole, {"xbd-recast2", "/M"}, RunRecast2);
  testing::LeaveDirectory(saved);

  EXPECT_EQ(firstStatus, first.status);
  EXPECT_EQ(secondStatus, second.status);
  EXPECT_EQ(firstScreen, first.out);
  EXPECT_EQ(secondScreen, second.out);
  BoardTree throughOverlay;
  ReadTreeOf(overlay, copy, "", throughOverlay);
  EXPECT_EQ(testing::TreeDifference(testing::ReadTree(board), throughOverlay), "");
  // The overlay kept every change: the board below it is as it was.
  EXPECT_EQ(testing::TreeDifference(untouched, testing::ReadTree(copy)), "");
}

}  // namespace
}  // namespace xbd
