// A full disk, through a file size limit (RLIMIT_FSIZE) at a range of
// sizes, for every program: no crash, a loud failure wherever the limit
// is reached, and no byte of the board lost.
#include <gtest/gtest.h>

#include <string>

#include "suite/clean_run.h"
#include "suite/small_boards.h"

namespace xbd::testing {
namespace {

class FullDiskTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(FullDiskTest, EndsLoudlyAndLosesNothing) {
  const ProgramCase& program = GetParam();
  const BoardTree& original = SmallBoard(program.board);
  const CleanRun clean = RunCleanly(program, original).clean;
  int limited = 0;  // runs that the limit stopped
  // From nothing at all to more than the board's largest file.
  for (long limit : {0L, 1L, 127L, 500L, 1000L, 1061L, 2000L, 5000L, 20000L, 100000L, 1000000L}) {
    RunOptions options = OptionsFor(program);
    options.fileSizeLimit = limit;
    const CleanRun full = RunOnCopy(program, original, options);
    EXPECT_EQ(JudgeFaultyRun(program, original, clean, full.run, full.after, 0), "")
        << "file size limit " << limit << ", status " << full.run.status << ":\n"
        << LastOf(full.run.out);
    if (full.run.out != clean.run.out) ++limited;
  }
  EXPECT_GT(limited, 0) << "no limit reached the program";
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, FullDiskTest, ::testing::ValuesIn(AllPrograms()),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace xbd::testing
