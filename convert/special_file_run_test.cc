// CONVERT on a board where a file it needs is a FIFO: no open waits for the
// FIFO's other end. The FIFO is code 5 like any file that cannot be opened,
// the run ends by itself, and the FIFO is left where it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using testing::RunConvert;
using testing::RunResult;
using testing::TempDir;

struct FifoCase {
  const char* file;   // board relative, replaced by a FIFO
  int status;         // the error count of the run
  const char* shows;  // a line the screen must hold
  const char* told;   // what standard error says of it, "" for nothing
};

void PrintTo(const FifoCase& c, std::ostream* os) { *os << c.file; }

class FifoRunTest : public ::testing::TestWithParam<FifoCase> {};

TEST_P(FifoRunTest, EndsByItselfAndLeavesTheFifo) {
  const FifoCase& c = GetParam();
  TempDir board;
  xbd::testing::WriteBoardWithEveryFile(board.path());
  const std::string fifo = board / c.file;
  std::remove(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

  xbd::testing::RunOptions options;
  options.timeoutSeconds = 20;  // a hang fails here rather than blocking the run
  options.errorApart = true;
  RunResult run = RunConvert(board.path(), options);
  ASSERT_FALSE(run.timedOut) << run.out;
  EXPECT_EQ(run.status, c.status) << run.out;
  // (The index is first read inside a record loop: its line follows the
  // progress counter on the counter's line.)
  EXPECT_NE(run.out.find(std::string(c.shows) + "\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, c.told);
  struct stat st;
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    Files, FifoRunTest,
    ::testing::Values(
        // Not renamed away: the step's file is not found, as for any
        // failed rename.
        FifoCase{"EVENT.XBD", 1, "File not found!!", "xbd-convert: EVENT.XBD: is a FIFO or device\n"},
        FifoCase{"MSG/GENERAL.HDR", 1, "File not found!!",
                 "xbd-convert: MSG\\GENERAL.HDR: is a FIFO or device\n"},
        FifoCase{"PRIMARY.NDX", 1, "Unable to open Primary.ndx: every user name is \"<not found>\".",
                 "xbd-convert: Primary.ndx: is a FIFO or device\n"},
        // The log cannot be opened: every message is still shown and
        // counted, and a run without errors still succeeds.
        FifoCase{"CONVERT.LOG", 0,
                 "Conversion complete.  Versions of XBD prior to v2.26 are *NOT* compatible", ""}),
    [](const ::testing::TestParamInfo<FifoCase>& info) {
      std::string name;
      for (const char* c = info.param.file; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

}  // namespace
}  // namespace xbd::convert
