// What a program wrote is on stable storage before it shows its success.
// Every sync of a clean run is failed in turn: the program must not then
// show its success, but report the failure as a failed write (the failure
// report; CONVERT logs and counts it). And the real sync, which the other
// tests leave out for speed, leaves the board as they see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/fault_injection.h"
#include "suite/clean_run.h"
#include "suite/small_boards.h"

namespace xbd::testing {
namespace {

struct SyncCase {
  const char* name;  // of the ProgramCase
  // The screen lines that tell of success, one list per sync of a clean
  // run: none of them may show once that sync fails.
  std::vector<std::vector<std::string>> successAfter;
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

const ProgramCase& ProgramNamed(const std::string& name) {
  for (const ProgramCase& program : AllPrograms())
    if (program.name == name) return program;
  ADD_FAILURE() << "no program " << name;
  return AllPrograms().front();
}

bool Shows(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

// The numbers (from 1) of the sync operations of a clean run.
std::vector<std::int64_t> SyncOperations(const CountedRun& reference) {
  std::vector<std::int64_t> syncs;
  for (std::size_t i = 0; i < reference.kinds.size(); ++i)
    if (reference.kinds[i] == static_cast<char>(FileOperation::Sync))
      syncs.push_back(static_cast<std::int64_t>(i) + 1);
  return syncs;
}

constexpr char kConvertSuccess[] = "Conversion complete.";

class FailedSyncTest : public ::testing::TestWithParam<SyncCase> {};

TEST_P(FailedSyncTest, FailedSyncNeverEndsWithTheSuccessScreens) {
  const SyncCase& c = GetParam();
  const ProgramCase& program = ProgramNamed(c.name);
  const BoardTree& original = SmallBoard(program.board);
  const CountedRun reference = RunCleanly(program, original);
  ASSERT_EQ(reference.clean.run.status, 0) << reference.clean.run.out;
  const std::vector<std::int64_t> syncs = SyncOperations(reference);
  const bool converting = std::string(program.name) == "convert";
  // CONVERT's last sync follows the renames of the board's program files,
  // whose outcome is never looked at: its failure is ignored like theirs.
  ASSERT_EQ(syncs.size(), c.successAfter.size() + (converting ? 1 : 0)) << reference.kinds;

  for (std::size_t k = 0; k < c.successAfter.size(); ++k) {
    SCOPED_TRACE("sync " + std::to_string(k + 1) + ", operation " + std::to_string(syncs[k]));
    RunOptions options = OptionsFor(program);
    options.env.emplace_back("XBD_FAIL_AT", std::to_string(syncs[k]) + ":101");
    const CleanRun failed = RunOnCopy(program, original, options);
    for (const std::string& success : c.successAfter[k])
      EXPECT_FALSE(Shows(failed.run.out, success)) << LastOf(failed.run.out);
    if (converting) {
      EXPECT_GT(failed.run.status, 0);
      EXPECT_TRUE(Shows(failed.run.out, "Errors have occurred in the conversion")) << LastOf(failed.run.out);
    } else {
      EXPECT_EQ(failed.run.status, 101);
      EXPECT_EQ(FailureReportCode(failed.run.out), 101) << LastOf(failed.run.out);
    }
  }
  if (converting) {
    RunOptions options = OptionsFor(program);
    options.env.emplace_back("XBD_FAIL_AT", std::to_string(syncs.back()) + ":101");
    const CleanRun ignored = RunOnCopy(program, original, options);
    EXPECT_EQ(ignored.run.status, 0);
    EXPECT_TRUE(Shows(ignored.run.out, kConvertSuccess));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, FailedSyncTest,
    ::testing::Values(SyncCase{"recast1",
                               {{"BOARD.XBD converted", "USER.XBD converted"}, {"USER.XBD converted"}}},
                      // The message text files of the board lie in one directory.
                      SyncCase{"recast2", {{}}}, SyncCase{"hashuser", {{"Upgrade complete!"}}},
                      SyncCase{"usermend", {{"Done."}}}, SyncCase{"brdmend", {{"Done!"}}},
                      // The copy of MSG.XBD into the main directory, then the board's
                      // one file system at the end of the steps.
                      SyncCase{"convert", {{kConvertSuccess}, {kConvertSuccess}}}),
    [](const ::testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.name); });

// CONVERT names the file system that failed in its log, and the copy of
// MSG.XBD that cannot be synced is no copy: it is logged as a failed copy
// and the message directory keeps its MSG.XBD.
TEST(FailedSyncTest, ConvertLogsWhatCouldNotReachTheDisk) {
  const ProgramCase& program = ProgramNamed("convert");
  const BoardTree& original = SmallBoard(program.board);
  const std::vector<std::int64_t> syncs = SyncOperations(RunCleanly(program, original));
  ASSERT_EQ(syncs.size(), 3u);

  RunOptions options = OptionsFor(program);
  options.env.emplace_back("XBD_FAIL_AT", std::to_string(syncs[0]) + ":101");
  CleanRun failed = RunOnCopy(program, original, options);
  EXPECT_TRUE(Shows(failed.run.out, "\nUnable to copy MSG\\MSG.XBD into the main directory.\n"))
      << LastOf(failed.run.out);
  EXPECT_TRUE(failed.after.count("MSG/MSG.XBD"));
  EXPECT_FALSE(failed.after.count("MSG.XBD"));

  options = OptionsFor(program);
  options.env.emplace_back("XBD_FAIL_AT", std::to_string(syncs[1]) + ":101");
  failed = RunOnCopy(program, original, options);
  const std::string line = "Unable to write the converted files to the disk of the main directory.";
  EXPECT_TRUE(Shows(failed.run.out, "\n" + line + "\n")) << LastOf(failed.run.out);
  const Bytes* log = FindFolded(failed.after, "CONVERT.LOG");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(Shows(std::string(log->begin(), log->end()), "\r\n" + line + "\r\n"));
  EXPECT_EQ(failed.run.status, 1);
}

// With the real syncs, each converted file's write-back is started as it
// is closed, long before the board's sync: that sync failing all the same
// still ends the run without the success screens.
TEST(FailedSyncTest, ConvertFailsLoudlyAfterItsWriteBackWasStarted) {
  const ProgramCase& program = ProgramNamed("convert");
  const BoardTree& original = SmallBoard(program.board);
  const std::vector<std::int64_t> syncs = SyncOperations(RunCleanly(program, original));
  ASSERT_EQ(syncs.size(), 3u);

  RunOptions options = OptionsFor(program);
  options.syncToDisk = true;
  options.env.emplace_back("XBD_FAIL_AT", std::to_string(syncs[1]) + ":101");
  const CleanRun failed = RunOnCopy(program, original, options);
  EXPECT_FALSE(Shows(failed.run.out, kConvertSuccess)) << LastOf(failed.run.out);
  EXPECT_TRUE(Shows(failed.run.out, "Errors have occurred in the conversion")) << LastOf(failed.run.out);
  EXPECT_TRUE(
      Shows(failed.run.out, "\nUnable to write the converted files to the disk of the main directory.\n"));
  EXPECT_EQ(failed.run.status, 1);
}

class RealSyncTest : public ::testing::TestWithParam<const ProgramCase*> {};

// The other tests skip the system call itself; here it runs.
TEST_P(RealSyncTest, RealSyncLeavesTheBoardAsTheSkippedOne) {
  const ProgramCase& program = *GetParam();
  const BoardTree& original = SmallBoard(program.board);
  const CleanRun skipped = RunOnCopy(program, original, OptionsFor(program));
  RunOptions options = OptionsFor(program);
  options.syncToDisk = true;
  const CleanRun synced = RunOnCopy(program, original, options);
  EXPECT_EQ(synced.run.status, 0) << LastOf(synced.run.out);
  EXPECT_EQ(synced.run.out, skipped.run.out);
  EXPECT_EQ(TreeDifference(skipped.after, synced.after), "");
}

std::vector<const ProgramCase*> EveryProgram() {
  std::vector<const ProgramCase*> programs;
  for (const ProgramCase& program : AllPrograms()) programs.push_back(&program);
  return programs;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, RealSyncTest, ::testing::ValuesIn(EveryProgram()),
                         [](const ::testing::TestParamInfo<const ProgramCase*>& info) {
                           return std::string(info.param->name);
                         });

}  // namespace
}  // namespace xbd::testing
