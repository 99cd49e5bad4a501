// Every program, the six and the three tools, answers --version with one
// line naming itself and the suite's version, touches no file and ends
// with 0, even when started in a board's main directory.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testing/board_fixture.h"

namespace xbd {
namespace {

using testing::Bytes;

struct VersionCase {
  const char* program;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VersionCase.
void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.program; }

class VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTest, PrintsTheSuiteVersionWithoutTouchingTheBoard) {
  const std::string program = GetParam().program;
  testing::TempDir board;
  // Each file repeats a single byte, so a program that writes any other value into it fails the
  // comparisons below.
  const Bytes systemRecord(1062, 0x41), users(2 * 936, 0x42);
  testing::WriteFile(board / "BOARD.XBD", systemRecord);
  testing::WriteFile(board / "USER.XBD", users);
  testing::RunOptions options;
  options.args = {"--version"};
  // Answers lie ready, so a program that ignored --version and asked whether to go on would get
  // its yes, and its changes would show in the checks below.
  options.input = "y\ny\n";
  const testing::RunResult run = testing::Run(program, board.path(), options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, program + " " + XBD_VERSION + "\n");
  EXPECT_EQ(testing::ReadFile(board / "BOARD.XBD"), systemRecord);
  EXPECT_EQ(testing::ReadFile(board / "USER.XBD"), users);
  // Catches added files, such as a log or a backup, which comparing the two known files would
  // miss.
  EXPECT_EQ(testing::ListDirectory(board.path()), (std::vector<std::string>{"BOARD.XBD", "USER.XBD"}));
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, VersionTest,
                         ::testing::Values(VersionCase{"xbd-convert"}, VersionCase{"xbd-recast1"},
                                           VersionCase{"xbd-recast2"}, VersionCase{"xbd-hashuser"},
                                           VersionCase{"xbd-usermend"}, VersionCase{"xbd-brdmend"},
                                           VersionCase{"xbd-mkboard"}, VersionCase{"xbd-board-files"},
                                           VersionCase{"xbd-inspect"}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                           // GoogleTest allows only letters, digits and underscores here:
                           // "xbd-board-files" loses its first four characters and becomes
                           // "board_files". A program added to the list needs the same prefix.
                           std::string name = info.param.program + 4;  // without "xbd-"
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace xbd
