// Every file operation of a whole run, failed one at a time: whatever
// fails, no data is lost and a run that ends with status 0 has converted
// everything exactly as a run without failures does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "convert/testing_board.h"
#include "records/failure.h"

namespace xbd::convert {
namespace {

using testing::Bytes;
using testing::RunConvert;
using testing::RunResult;
using testing::TempDir;
using xbd::testing::ReadFile;
using xbd::testing::ReadText;

struct BoardFiles {
  Bytes board, boardBackup, users, usersBackup;
};

BoardFiles Read(const TempDir& dir) {
  return {ReadFile(dir / "BOARD.XBD"), ReadFile(dir / "BOARD.225"), ReadFile(dir / "USER.XBD"),
          ReadFile(dir / "USER.225")};
}

TEST(FaultSweepTest, NoFailedOperationLosesDataOrPassesForSuccess) {
  TempDir reference;
  testing::WriteCleanBoard(reference.path());
  const BoardFiles before = Read(reference);
  xbd::testing::RunOptions counting;
  counting.env.emplace_back("XBD_COUNT_OPERATIONS", reference / "operations");
  ASSERT_EQ(RunConvert(reference.path(), counting).status, 0);
  const BoardFiles after = Read(reference);
  const int operations = std::atoi(ReadText(reference / "operations").c_str());
  ASSERT_GT(operations, 10);

  for (int code : {code::kAccessDenied, code::kDiskFull}) {
    for (int n = 1; n <= operations; ++n) {
      TempDir board;
      testing::WriteCleanBoard(board.path());
      xbd::testing::RunOptions options;
      options.env.emplace_back("XBD_FAIL_AT", std::to_string(n) + ":" + std::to_string(code));
      RunResult run = RunConvert(board.path(), options);
      BoardFiles files = Read(board);
      std::string where = "operation " + std::to_string(n) + " failing with " +
                          std::to_string(code) + "\n" + run.out;
      // The old records survive under one of their two names.
      EXPECT_TRUE(files.board == before.board || files.boardBackup == before.board) << where;
      EXPECT_TRUE(files.users == before.users || files.usersBackup == before.users) << where;
      if (run.status == 0) {
        EXPECT_EQ(files.board, after.board) << where;
        EXPECT_EQ(files.users, after.users) << where;
        EXPECT_EQ(files.boardBackup, before.board) << where;
        EXPECT_EQ(files.usersBackup, before.users) << where;
      } else {
        // Any other ending says so: the failure report, the refusal of
        // the main-directory check, or the errors screen.
        bool told = run.out.find("Runtime error ") != std::string::npos ||
                    run.out.find("must be run from the main XBD directory") != std::string::npos ||
                    run.out.find("Errors have occurred in the conversion") != std::string::npos;
        EXPECT_TRUE(told) << where;
      }
    }
  }
}

}  // namespace
}  // namespace xbd::convert
