/*
 * Makes sample boards by running xbd-mkboard and, for the later starts, the conversion programs
 * themselves, then reads the tree back into a Snapshot. StartBoard keeps each snapshot in a static
 * map, so a test gets its board by writing the stored tree into a fresh PlacedBoard, not by
 * running the programs again. ByHand follows that path: stored start, Write, programs in order,
 * Take. What passes between these functions is the snapshot, while each PlacedBoard and its
 * directory stay local to the function that made them.
 */
#include "testing/staged_board.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>

namespace xbd::testing {

namespace fs = std::filesystem;

const char* StartName(Start start) {
  switch (start) {
    case Start::Pre206:
      return "before 2.06";
    case Start::AfterRecast1:
      return "after RECAST1";
    case Start::AfterRecast2:
      return "after RECAST2";
    case Start::V225:
      return "2.25";
    case Start::V226:
      return "2.26";
  }
  // Reached only by a value outside the enumeration, since every enumerator returns above.
  return "?";
}

Snapshot TakeSnapshot(const std::string& root) {
  Snapshot snapshot;
  snapshot.files = ReadTree(root);
  for (const auto& [path, bytes] : snapshot.files) {
    struct stat status;
    // Only the owner's write bit counts: mode 0444 is read-only, 0644 is not. A file whose stat
    // fails is left out of the set.
    if (::stat((root + "/" + path).c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0)
      snapshot.readOnly.insert(path);
  }
  return snapshot;
}

// Contents are compared before the bits, so a missing or changed file is reported as such and not
// as a lost read-only bit. The sets are then walked in both directions, because one pass would
// miss a path that is only in the other set; being sorted, each gives its first path in order.
std::string SnapshotDifference(const Snapshot& expected, const Snapshot& actual) {
  const std::string files = TreeDifference(expected.files, actual.files);
  if (!files.empty()) return files;
  for (const std::string& path : expected.readOnly)
    if (!actual.readOnly.count(path)) return path + " is no longer read-only";
  for (const std::string& path : actual.readOnly)
    if (!expected.readOnly.count(path)) return path + " became read-only";
  return "";
}

// The initializers depend on the order of the members in the class: dir_ must exist before root_
// is formed from it, and root_ before main_. Mapped, main_ is "<tmp>/c/XBD"; unmapped, root_ and
// main_ are the same path.
PlacedBoard::PlacedBoard(bool mapped)
    : mapped_(mapped), root_(mapped ? dir_ / "c" : dir_ / "board"), main_(mapped ? root_ + "/XBD" : root_) {
  MakeDirectory(main_);
}

std::vector<std::pair<std::string, std::string>> PlacedBoard::env() const {
  if (!mapped_) return {};
  return {{"XBD_DRIVE_C", root_}};
}

RunResult PlacedBoard::Run(const std::string& program, RunOptions options) const {
  for (const auto& variable : env()) options.env.push_back(variable);
  // The qualified name is needed: inside the class, plain Run finds the member, which hides the
  // namespace's function of three arguments.
  return xbd::testing::Run(program, main_, options);
}

// `args` go in front of what the options already hold: args {"A"} with options.args {"B"} run the
// program with A B. The options are a copy, so the caller's stay unchanged.
RunResult PlacedBoard::Migrate(const std::vector<std::string>& args, RunOptions options) const {
  options.args.insert(options.args.begin(), args.begin(), args.end());
  return Run("xbd-migrate", options);
}

// The read-only bits come last, when every file has its bytes; set earlier, they could keep a file
// from being opened for writing.
void PlacedBoard::Write(const Snapshot& snapshot) const {
  WriteTree(root_, snapshot.files);
  for (const std::string& path : snapshot.readOnly) SetReadOnly(root_ + "/" + path, true);
}

const char* ProgramName(Program program) {
  switch (program) {
    case Program::Recast1:
      return "xbd-recast1";
    case Program::Recast2:
      return "xbd-recast2";
    case Program::Hashuser:
      return "xbd-hashuser";
    case Program::Usermend:
      return "xbd-usermend";
    case Program::Brdmend:
      return "xbd-brdmend";
    case Program::Convert:
      return "xbd-convert";
  }
  return "?";
}

// The two RECAST programs get their answer as an argument, HASHUSER and CONVERT as typed lines,
// and USERMEND and BRDMEND need neither. CONVERT's input is four characters: "n" and its line end,
// then one line end for each of two pauses.
RunOptions HandRunOptions(Program program) {
  RunOptions options;
  switch (program) {
    case Program::Recast1:
      options.args = {"/Y"};
      break;
    case Program::Recast2:
      options.args = {"/M"};
      break;
    case Program::Hashuser:
      options.input = "y\n";
      break;
    case Program::Usermend:
    case Program::Brdmend:
      break;
    case Program::Convert:
      options.input = "n\n\n\n";
      break;
  }
  return options;
}

// ASSERT_EQ leaves only this function, so the programs after a failed one do not run, but the
// caller goes on with the failure recorded. The macro also requires the return type to stay void.
void RunByHand(const PlacedBoard& board, const std::vector<Program>& programs) {
  for (Program program : programs) {
    const RunResult run = board.Run(ProgramName(program), HandRunOptions(program));
    ASSERT_EQ(run.status, 0) << ProgramName(program) << ":\n" << run.out;
  }
}

namespace {

// Four users, four message areas of two messages, four file sections:
// every kind of file, and few operations for the sweeps.
std::vector<std::string> MkboardArguments(const PlacedBoard& board, bool v225) {
  // The first argument is relative to the directory in which MakeStartBoard runs xbd-mkboard:
  // "XBD" below the root when mapped, "board" below the temporary directory when not. Both lead to
  // board.main(), and the two places must change together.
  std::vector<std::string> args = {board.mapped() ? "XBD" : "board",
                                   "--layout",
                                   v225 ? "225" : "pre206",
                                   "--users",
                                   "4",
                                   "--areas",
                                   "4",
                                   "--messages",
                                   "2",
                                   "--sections",
                                   "4",
                                   "--seed",
                                   "17"};
  if (board.mapped()) {
    for (const char* path : {"--message-path", "C:\\XBD\\MSG\\", "--file-path", "C:\\XBD\\FILES\\"})
      args.push_back(path);
  }
  return args;
}

Snapshot MakeStartBoard(Start start, bool mapped) {
  PlacedBoard board(mapped);
  // The constructor has already made this directory, still empty; it is removed so that
  // xbd-mkboard finds the name free.
  std::filesystem::remove(board.main());
  // V226 starts from the 2.25 layout and gets CONVERT below; the two RECAST starts begin as Pre206
  // does.
  const bool v225 = start == Start::V225 || start == Start::V226;
  RunOptions options;
  options.args = MkboardArguments(board, v225);
  options.env = board.env();
  const RunResult made = xbd::testing::Run("xbd-mkboard", mapped ? board.root() : board.outside(), options);
  // EXPECT, not ASSERT, because a function that returns a value cannot use the fatal form.
  EXPECT_EQ(made.status, 0) << made.out;
  switch (start) {
    case Start::Pre206:
    case Start::V225:
      break;
    case Start::AfterRecast1:
      RunByHand(board, {Program::Recast1});
      break;
    case Start::AfterRecast2:
      RunByHand(board, {Program::Recast1, Program::Recast2});
      break;
    case Start::V226:
      RunByHand(board, {Program::Convert});
      break;
  }
  return board.Take();
}

}  // namespace

const Snapshot& StartBoard(Start start, bool mapped) {
  static std::map<std::pair<Start, bool>, std::unique_ptr<Snapshot>> made;
  // The first lookup of a pair inserts a null pointer, which marks a board not made yet. Entries
  // are neither replaced nor erased, so the returned reference stays good until the program ends.
  std::unique_ptr<Snapshot>& board = made[{start, mapped}];
  if (!board) board = std::make_unique<Snapshot>(MakeStartBoard(start, mapped));
  return *board;
}

Snapshot ByHand(Start start, bool mapped, const std::vector<Program>& programs) {
  PlacedBoard board(mapped);
  board.Write(StartBoard(start, mapped));
  RunByHand(board, programs);
  return board.Take();
}

bool MigrateBuilt() { return fs::exists(ProgramPath("xbd-migrate")); }

}  // namespace xbd::testing
