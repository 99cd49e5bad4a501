// What the tests of the whole-chain migration stand on: a small sample board at any
// stage of its way to 2.26, in a temporary directory, with or without a
// drive mapping; the same board taken through the six programs by hand,
// in their order, for the bytes a migration must leave; and snapshots of
// a board's tree (bytes and read-only bits) to compare with.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::testing {

// Where a board stands before the migration.
enum class Start {
  Pre206,        // as xbd-mkboard writes it before 2.06
  AfterRecast1,  // RECAST1 run on it, nothing more
  AfterRecast2,  // RECAST1 and RECAST2: 2.06, the patches still to run
  V225,          // xbd-mkboard's 2.25 board: every patch done
  V226,          // that board after CONVERT
};

const char* StartName(Start start);

// A board's files with their read-only bits, by path below its root.
struct Snapshot {
  BoardTree files;
  std::set<std::string> readOnly;
  bool operator==(const Snapshot&) const = default;
};

Snapshot TakeSnapshot(const std::string& root);
// Empty when equal, else the first difference.
std::string SnapshotDifference(const Snapshot& expected, const Snapshot& actual);

// A board placed in a fresh temporary directory. Unmapped, the main
// directory is the root, "<tmp>/board". Mapped, the root is drive C's
// directory "<tmp>/c" (XBD_DRIVE_C), and the main directory its XBD,
// whose system record names its message and file section directories
// "C:\XBD\MSG\" and "C:\XBD\FILES\". Either way the temporary directory
// itself lies outside the board, for backups and counts.
class PlacedBoard {
 public:
  explicit PlacedBoard(bool mapped);
  PlacedBoard(const PlacedBoard&) = delete;
  PlacedBoard& operator=(const PlacedBoard&) = delete;

  bool mapped() const { return mapped_; }
  const std::string& outside() const { return dir_.path(); }  // the temporary directory
  const std::string& root() const { return root_; }
  const std::string& main() const { return main_; }
  std::string backup() const { return dir_ / "backup"; }  // a backup directory outside the board

  // The board's drive mapping, for every program run on it.
  std::vector<std::pair<std::string, std::string>> env() const;
  // Runs a program in the main directory with the board's mapping.
  RunResult Run(const std::string& program, RunOptions options = {}) const;
  RunResult Migrate(const std::vector<std::string>& args, RunOptions options = {}) const;

  void Write(const Snapshot& snapshot) const;
  Snapshot Take() const { return TakeSnapshot(root_); }

 private:
  bool mapped_;
  TempDir dir_;
  std::string root_;
  std::string main_;
};

// The board of this start, made once per test program for each placement.
const Snapshot& StartBoard(Start start, bool mapped);

// The programs an operator runs by hand, in the order the README gives.
enum class Program { Recast1, Recast2, Hashuser, Usermend, Brdmend, Convert };
// The program's name and the answers the migration gives in its place:
// yes to HASHUSER's backup question, no to CONVERT's stop question,
// Enter at its pauses.
const char* ProgramName(Program program);
RunOptions HandRunOptions(Program program);

// Runs the programs in order on the board, each ending with status 0;
// fails the test otherwise.
void RunByHand(const PlacedBoard& board, const std::vector<Program>& programs);

// The board of `start` taken through `programs` by hand.
Snapshot ByHand(Start start, bool mapped, const std::vector<Program>& programs);

// Whether xbd-migrate is built yet.
bool MigrateBuilt();

}  // namespace xbd::testing
