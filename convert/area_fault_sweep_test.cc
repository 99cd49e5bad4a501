// Every file operation of a whole run over a board with a file of every
// kind, failed one at a time: the old records of every file survive under
// its name or its ".225" name, and a run that ends with status 0 has
// converted every file exactly as a run without failures does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "convert/testing_board_files.h"
#include "records/failure.h"

namespace xbd::convert {
namespace {

using namespace testing;
using xbd::testing::ReadFile;
using xbd::testing::ReadText;

// The data files of the sample board, each with the names it may be kept
// under: its own and its ".225" name.
const std::map<std::string, std::vector<std::string>> kDataFiles = {
    {"BOARD.XBD", {"BOARD.225"}},
    {"USER.XBD", {"USER.225"}},
    {"MSG/MSG.XBD", {"MSG/MSG.225"}},
    {"MSG/GENERAL.HDR", {"MSG/GENERAL.225"}},
    {"FILES/MAINFILE.XBD", {"FILES/MAINFILE.225"}},
    {"FILES/UPLOADS.XBD", {"FILES/UPLOADS.225"}},
    {"EVENT.XBD", {"EVENT.225"}},
    {"PROTO.XBD", {"PROTO.225"}},
    {"DOORMAIN.XBD", {"DOORMAIN.225"}},
    {"GAMES.XBD", {"GAMES.225"}},
    {"PRIMARY.NDX", {}},
};

bool Survives(const TempDir& board, const std::string& file, const std::vector<std::string>& kept,
              const Bytes& bytes) {
  if (ReadFile(board / file) == bytes) return true;
  for (const std::string& name : kept)
    if (ReadFile(board / name) == bytes) return true;
  return false;
}

// The files a clean run leaves, converted.
const char* const kConvertedFiles[] = {
    "BOARD.XBD",         "USER.XBD",     "MSG.XBD",      "MSG/GENERAL.HDR", "FILES/MAINFILE.XBD",
    "FILES/UPLOADS.XBD", "EVENT.XBD",    "PROTO.XBD",    "DOORMAIN.XBD",    "GAMES.XBD",
    "DOORFILE.XBD",      "DOORSYSM.XBD", "DOORSYSF.XBD",
};

TEST(AreaFaultSweepTest, NoFailedOperationLosesDataOrPassesForSuccess) {
  TempDir reference;
  WriteSampleBoard(reference.path());
  std::map<std::string, Bytes> before;
  for (const auto& [file, kept] : kDataFiles) before[file] = ReadFile(reference / file);
  xbd::testing::RunOptions counting;
  counting.env.emplace_back("XBD_COUNT_OPERATIONS", reference / "operations");
  ASSERT_EQ(RunConvert(reference.path(), counting).status, 0);
  std::map<std::string, Bytes> converted;
  for (const char* file : kConvertedFiles) {
    ASSERT_TRUE(xbd::testing::Exists(reference / file)) << file;
    converted[file] = ReadFile(reference / file);
  }
  const int operations = std::atoi(ReadText(reference / "operations").c_str());
  ASSERT_GT(operations, 50);

  // Each operation fails once, with the codes taking turns: the loops
  // treat every failure alike, and a whole sweep per code would double
  // the run time for nothing.
  for (int n = 1; n <= operations; ++n) {
    int code = n % 2 ? code::kAccessDenied : code::kDiskFull;
    TempDir board;
    WriteSampleBoard(board.path());
    xbd::testing::RunOptions options;
    options.env.emplace_back("XBD_FAIL_AT", std::to_string(n) + ":" + std::to_string(code));
    RunResult run = RunConvert(board.path(), options);
    std::string where =
        "operation " + std::to_string(n) + " failing with " + std::to_string(code) + "\n" + run.out;
    ASSERT_FALSE(run.signaled || run.timedOut) << where;
    for (const auto& [file, kept] : kDataFiles)
      EXPECT_TRUE(Survives(board, file, kept, before[file])) << file << " lost at " << where;
    if (run.status == 0) {
      for (const char* file : kConvertedFiles)
        EXPECT_TRUE(ReadFile(board / file) == converted[file]) << file << " at " << where;
    } else {
      bool told = run.out.find("Runtime error ") != std::string::npos ||
                  run.out.find("must be run from the main XBD directory") != std::string::npos ||
                  run.out.find("Errors have occurred in the conversion") != std::string::npos;
      EXPECT_TRUE(told) << where;
    }
  }
}

}  // namespace
}  // namespace xbd::convert
