// xbd-migrate end to end: a sample board in a temporary directory, the
// real command run in it, the files compared byte for byte with the six
// programs run by hand on a copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "sample/sample_board.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::testing {
namespace gt = ::testing;
namespace {

// The board in board/ of its own temporary directory: the default backup
// goes beside it, into the temporary directory.
class MigrateTest : public gt::Test {
 protected:
  void SetUp() override {
    sample::SampleBoardOptions options;
    options.users = 12;
    options.areas = 4;
    options.messages = 6;
    options.sections = 3;
    sample::WriteSampleBoard(board(), options);
    original_ = ReadTree(board());
  }

  std::string board() const { return dir_ / "board"; }
  const BoardTree& original() const { return original_; }

  RunResult Migrate(std::vector<std::string> args, RunOptions options = {}) {
    options.args = std::move(args);
    options.errorApart = true;
    return testing::Run("xbd-migrate", board(), options);
  }

  // What the temporary directory holds beside the board.
  std::vector<std::string> Beside() const {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : ReadTree(dir_.path()))
      if (!path.starts_with("board/")) names.push_back(path);
    return names;
  }

  // The backup directory that the run named on its screen.
  static std::string BackupNamed(const RunResult& run) {
    const std::string lead = "The backup goes to ";
    const std::size_t at = run.out.find(lead);
    if (at == std::string::npos) return "";
    const std::size_t start = at + lead.size();
    return run.out.substr(start, run.out.find(".\n", start) - start);
  }

  TempDir dir_;
  BoardTree original_;
};

// The six programs by hand, in their order, with an operator's answers.
BoardTree MigratedByHand(const BoardTree& original, const TempDir& scratch) {
  const std::string copy = scratch / "by-hand";
  WriteTree(copy, original);
  EXPECT_EQ(Run("xbd-recast1", copy, WithArgs({"/Y"})).status, 0);
  EXPECT_EQ(Run("xbd-recast2", copy, WithArgs({"/M"})).status, 0);
  EXPECT_EQ(Run("xbd-usermend", copy).status, 0);
  EXPECT_EQ(Run("xbd-brdmend", copy).status, 0);
  RunOptions convert;
  convert.input = "N\n\n\n\n";
  EXPECT_EQ(Run("xbd-convert", copy, convert).status, 0);
  return ReadTree(copy);
}

TEST_F(MigrateTest, TakesABoardFromBefore206To226AsTheProgramsByHandDoAndPutsItBack) {
  TempDir scratch;
  const BoardTree expected = MigratedByHand(original(), scratch);

  const RunResult run = Migrate({"--hashuser", "no"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(TreeDifference(expected, ReadTree(board())), "");
  EXPECT_NE(run.out.find("Conversion successful."), std::string::npos) << "the screens are shown";
  const std::string backup = BackupNamed(run);
  ASSERT_FALSE(backup.empty()) << run.out;
  EXPECT_NE(run.out.find("The board is at 2.26. The backup stays in " + backup + "."), std::string::npos);
  const BoardTree kept = ReadTree(backup);
  EXPECT_TRUE(kept.count("MANIFEST") && kept.count("LOG") && kept.count("main/BOARD.XBD"));
  EXPECT_FALSE(kept.count("RUN")) << "the run is over";

  const RunResult restore = Migrate({"--restore", backup});
  ASSERT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_EQ(TreeDifference(original(), ReadTree(board())), "");
  const RunResult again = Migrate({"--restore", backup});
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_EQ(again.out.find("Restored "), std::string::npos) << again.out;
  EXPECT_EQ(TreeDifference(original(), ReadTree(board())), "");

  // Migrated again from there, it is at 2.26 with nothing left to do.
  ASSERT_EQ(Migrate({"--hashuser", "no"}).status, 0);
  const RunResult nothing = Migrate({"--hashuser", "no"});
  EXPECT_EQ(nothing.status, 0);
  EXPECT_NE(nothing.out.find("Nothing to do: the board is at 2.26."), std::string::npos) << nothing.out;
}

TEST_F(MigrateTest, DryRunChangesNothingAndSummarisesTheWholeChain) {
  const RunResult run = Migrate({"--dry-run", "--hashuser", "no"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(TreeDifference(original(), ReadTree(board())), "");
  EXPECT_TRUE(Beside().empty()) << "no backup is made";
  // RECAST1's BOARD.OLD and CONVERT's BOARD.225 in one summary: each
  // program saw what the ones before it would have done.
  EXPECT_NE(run.err.find("BOARD.OLD"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("BOARD.225"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("The backup would take "), std::string::npos) << run.err;
}

TEST_F(MigrateTest, JsonGivesThePlanTheOutcomesAndTheSummaryAsOneObjectWithoutTheScreens) {
  const RunResult run = Migrate({"--dry-run", "--json", "--hashuser", "no"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(
      run.out.starts_with("{\"stage\":\"pre-2.06\",\"target\":\"2.26\",\"plan\":[{\"program\":\"RECAST1\""))
      << run.out;
  EXPECT_NE(run.out.find("{\"phase\":\"rehearsal\",\"program\":\"CONVERT\",\"status\":0}"),
            std::string::npos);
  EXPECT_NE(run.out.find("\"summary\":\""), std::string::npos);
  EXPECT_TRUE(run.out.ends_with(",\"status\":0}\n")) << run.out;
  EXPECT_EQ(run.out.find("Stop Program?"), std::string::npos) << "no screen on standard output";
  EXPECT_EQ(TreeDifference(original(), ReadTree(board())), "");
}

TEST_F(MigrateTest, RefusesBeforeAnyChange) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* told;  // on standard error
  };
  const std::vector<Case> cases = {
      {"HASHUSER undecided", {}, 1, "Give --hashuser yes or --hashuser no"},
      {"a backup inside the board", {"--hashuser", "no", "--backup", "MSG"}, 1, "Nothing was changed."},
      {"an unknown argument", {"--hashuser", "maybe"}, 2, "Nothing was changed."},
      {"--restore with a migration's option", {"--restore", "x", "--json"}, 2, "Nothing was changed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult run = Migrate(c.args);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    EXPECT_EQ(TreeDifference(original(), ReadTree(board())), "");
    EXPECT_TRUE(Beside().empty());
  }
}

TEST_F(MigrateTest, ARehearsalThatFailsChangesNothingAndShowsTheProgramsScreen) {
  // A message text that RECAST2 cannot open for writing.
  const std::string text = board() + "/MSG/GENERAL.MSG";
  ASSERT_EQ(::chmod(text.c_str(), 0444), 0);
  const RunResult run = Migrate({"--hashuser", "no"});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.err.find("the rehearsal stopped at RECAST2"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("Runtime error"), std::string::npos) << "RECAST2's own screen: " << run.out;
  EXPECT_EQ(TreeDifference(original(), ReadTree(board())), "");
  EXPECT_TRUE(Beside().empty()) << "no backup is left";
}

TEST_F(MigrateTest, AWriteThatFailsInTheRealRunPutsTheBoardBack) {
  // The kinds of the operations of the rehearsal alone, and of a whole
  // migration (put back afterwards): the real run repeats the rehearsal's
  // operations after those of the backup.
  auto kindsOf = [&](std::vector<std::string> args) {
    RunOptions listing;
    listing.env = {{"XBD_LIST_OPERATIONS", dir_ / "kinds"}};
    EXPECT_EQ(Migrate(std::move(args), listing).status, 0);
    const Bytes kinds = ReadFile(dir_ / "kinds");
    return std::string(kinds.begin(), kinds.end());
  };
  const std::string rehearsal = kindsOf({"--dry-run", "--hashuser", "no"});
  const std::string whole = kindsOf({"--hashuser", "no", "--backup", dir_ / "first"});
  ASSERT_EQ(Migrate({"--restore", dir_ / "first"}).status, 0);
  ASSERT_EQ(TreeDifference(original(), ReadTree(board())), "");
  ASSERT_GT(rehearsal.size(), 400u);
  const std::size_t run = whole.find(rehearsal.substr(0, 400), rehearsal.size());
  ASSERT_NE(run, std::string::npos);
  const std::size_t write = rehearsal.find('w', rehearsal.size() / 2);
  ASSERT_NE(write, std::string::npos);

  const RunResult failed = Migrate({"--hashuser", "no", "--backup", dir_ / "second"},
                                   FailingAt(static_cast<int>(run + write + 1), 29));
  EXPECT_EQ(failed.status, 1) << failed.out << failed.err;
  EXPECT_NE(failed.err.find("the board was restored from " + dir_ / "second"), std::string::npos)
      << failed.err;
  EXPECT_EQ(TreeDifference(original(), ReadTree(board())), "");
}

TEST_F(MigrateTest, XbdBoardFilesNamesABackupLeftUnfinished) {
  const RunResult run = Migrate({"--hashuser", "no"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string backup = BackupNamed(run);
  ASSERT_FALSE(backup.empty());
  // As a migration killed during its run leaves it: with its RUN marker.
  WriteFile(backup + "/RUN", {});
  RunOptions listing = WithArgs({"."});
  listing.errorApart = true;
  const RunResult told = testing::Run("xbd-board-files", board(), listing);
  EXPECT_NE(told.err.find("xbd-migrate --restore " + backup + " puts the board back"), std::string::npos)
      << told.err;
  // A finished one is not named.
  ASSERT_EQ(Migrate({"--restore", backup}).status, 0);
  EXPECT_EQ(testing::Run("xbd-board-files", board(), listing).err.find("xbd-migrate"), std::string::npos);
}

}  // namespace
}  // namespace xbd::testing
