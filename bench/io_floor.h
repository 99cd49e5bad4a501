// The floor of a conversion's I/O: the least that any program converting
// the board must do to the disk, done with nothing else around it. Learnt
// from one conversion of a copy of the board (the files before and after,
// matched by inode), then replayed on a fresh copy in the conversion's
// order: each file that the conversion renamed is renamed and read whole
// (just before the new file written under its old name, if any), each file
// that it wrote new is written at its converted size in large blocks and
// its write-back started as it is closed (CONVERT.LOG among
// them: the log's bytes, in one append), each file that it removed is
// removed, and one syncfs at the end puts it all on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct IoFloorPlan {
  struct Rename {
    std::string from, to;  // relative to the board
  };
  struct Write {
    std::string path;  // relative to the board
    std::uint64_t bytes = 0;
  };
  std::vector<Rename> renames;
  std::vector<Write> writes;
  std::vector<std::string> removals;
  std::uint64_t bytesRead = 0;
  std::uint64_t bytesWritten = 0;
};

// The regular files below `board` by inode: take it before a conversion.
struct TreeSnapshot {
  struct File {
    std::uint64_t inode = 0;
    std::string path;  // relative to the board
    std::uint64_t bytes = 0;
  };
  std::vector<File> files;
};
TreeSnapshot SnapshotTree(const std::string& board);

// What the conversion did between the two snapshots of the same tree.
IoFloorPlan PlanIoFloor(const TreeSnapshot& before, const TreeSnapshot& after);

// Does the plan in `board`, a fresh copy of the board the plan was learnt
// on. False when a file operation fails.
bool RunIoFloor(const IoFloorPlan& plan, const std::string& board);

}  // namespace bench
