/*
 * Makes each kind of board on its first request and keeps the tree in memory for later ones.
 * SmallBoard looks the kind up in a static map and calls Made on a miss, which has the files
 * written to a temporary directory and read back; the Recast1Done board comes from running
 * xbd-recast1 over the Pre206 one.
 */
#include "suite/small_boards.h"

#include <gtest/gtest.h>

#include <map>

#include "sample/sample_board.h"
#include "testing/board_fixture.h"
#include "testing/test_boards.h"

namespace xbd::testing {
namespace {

sample::SampleBoardOptions SmallOptions(sample::BoardVersion version) {
  sample::SampleBoardOptions options;
  options.version = version;
  options.users = 3;
  options.areas = 4;  // with a free slot and a "$" area among them
  options.messages = 3;
  options.sections = 3;
  options.seed = 7;
  return options;
}

BoardTree Written(sample::BoardVersion version) {
  TempDir dir;
  const std::string error = sample::WriteSampleBoard(dir / "board", SmallOptions(version));
  // A failed write marks the test as failed but does not stop here: whatever was written is still
  // returned, and cached.
  EXPECT_EQ(error, "");
  return ReadTree(dir / "board");
}

// RECAST2 runs after RECAST1: the system record in the 2.06 layout, the
// message texts still with their old line and message ends.
BoardTree AfterRecast1(const BoardTree& pre206) {
  TempDir dir;
  WriteTree(dir.path(), pre206);
  RunOptions options;
  options.args = {"/Y"};
  RunResult run = Run("xbd-recast1", dir.path(), options);
  EXPECT_EQ(run.status, 0) << run.out;
  return ReadTree(dir.path());
}

BoardTree Made(BoardKind kind) {
  switch (kind) {
    case BoardKind::Pre206:
      return Written(sample::BoardVersion::Pre206);
    case BoardKind::Recast1Done:
      return AfterRecast1(SmallBoard(BoardKind::Pre206));
    case BoardKind::V225:
      return Written(sample::BoardVersion::V225);
    case BoardKind::EveryFile: {
      TempDir dir;
      WriteBoardWithEveryFile(dir.path());
      return ReadTree(dir.path());
    }
  }
  return {};
}

}  // namespace

const BoardTree& SmallBoard(BoardKind kind) {
  static std::map<BoardKind, BoardTree> boards;
  auto found = boards.find(kind);
  // For Recast1Done, Made calls SmallBoard again, which may insert Pre206 first; std::map inserts
  // leave references handed out earlier valid.
  if (found == boards.end()) found = boards.emplace(kind, Made(kind)).first;
  return found->second;
}

}  // namespace xbd::testing
