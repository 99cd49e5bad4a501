// Every program answers --help, -h, -? and /? with its usage text and
// touches no file, even when started in a board's main directory.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testing/board_fixture.h"

namespace xbd {
namespace {

using testing::Bytes;

struct HelpCase {
  const char* program;
  const char* firstLine;   // the first line of the usage text
  bool rehearses = true;   // takes --dry-run
  bool writesLog = false;  // writes CONVERT.LOG
  // The flags that give the usage text; HASHUSER answers "?" in any form
  // with its own lines of old (hashuser_test.cc).
  std::vector<const char*> flags = {"--help", "-h", "-?", "/?"};
};

void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.program; }

class HelpTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpTest, AnswersHelpWithoutTouchingTheBoard) {
  for (const char* flag : GetParam().flags) {
    testing::TempDir board;
    const Bytes systemRecord(1062, 0x41), users(2 * 936, 0x42);
    testing::WriteFile(board / "BOARD.XBD", systemRecord);
    testing::WriteFile(board / "USER.XBD", users);
    testing::RunOptions options;
    options.args = {flag};
    options.input = "y\ny\n";
    testing::RunResult run = testing::Run(GetParam().program, board.path(), options);
    EXPECT_EQ(run.status, 0) << flag;
    EXPECT_EQ(testing::SplitLines(run.out, "\n").at(0), GetParam().firstLine) << flag << "\n" << run.out;
    // Every help of a program that changes files names the rehearsal and
    // what it cannot foresee.
    if (GetParam().rehearses) {
      EXPECT_NE(run.out.find("With --dry-run as the first argument"), std::string::npos) << flag << "\n"
                                                                                         << run.out;
      std::string flowing = run.out;
      for (char& c : flowing)
        if (c == '\n') c = ' ';
      EXPECT_NE(
          flowing.find("Only what depends on the real disk's free space or on other processes cannot be "
                       "foreseen."),
          std::string::npos)
          << flag << "\n"
          << run.out;
      // Only CONVERT's rehearsal has log lines to list.
      EXPECT_EQ(run.out.find("CONVERT.LOG") != std::string::npos, GetParam().writesLog) << flag << "\n"
                                                                                        << run.out;
    }
    EXPECT_EQ(testing::ReadFile(board / "BOARD.XBD"), systemRecord) << flag;
    EXPECT_EQ(testing::ReadFile(board / "USER.XBD"), users) << flag;
    EXPECT_EQ(testing::ListDirectory(board.path()), (std::vector<std::string>{"BOARD.XBD", "USER.XBD"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, HelpTest,
    ::testing::Values(
        HelpCase{"xbd-convert", "Usage: xbd-convert [--dry-run]", true, true},
        HelpCase{"xbd-recast1", "Usage: xbd-recast1 [--dry-run] /Y"},
        HelpCase{"xbd-recast2", "Usage: xbd-recast2 [--dry-run] /M"},
        HelpCase{"xbd-hashuser",
                 "Usage: xbd-hashuser [--dry-run] [PATH] | --hash TEXT",
                 true,
                 false,
                 {"--help", "-h"}},
        HelpCase{"xbd-usermend", "Usage: xbd-usermend [--dry-run]"},
        HelpCase{"xbd-brdmend", "Usage: xbd-brdmend [--dry-run]"},
        // The tools that only read: no rehearsal.
        HelpCase{"xbd-inspect",
                 "Usage: xbd-inspect FILE [--layout NAME] [--record N | --records A-B] [--json]", false},
        HelpCase{"xbd-board-files", "Usage: xbd-board-files [--json] DIR", false}),
    [](const ::testing::TestParamInfo<HelpCase>& info) {
      std::string name = info.param.program + 4;  // without "xbd-"
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

// The tools answer help and version as the programs do: as the only
// argument. One that follows is refused, since the operator may have
// meant something else by it.
TEST(ToolHelpTest, RefusesAnArgumentAfterHelpOrVersion) {
  const struct {
    const char* program;
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {"xbd-inspect",
       {"--help", "USER.XBD"},
       "xbd-inspect: unexpected argument \"USER.XBD\" after \"--help\". Nothing was changed.\n"
       "Usage: xbd-inspect FILE [--layout NAME] [--record N | --records A-B] [--json]\n"},
      {"xbd-board-files",
       {"--version", "."},
       "xbd-board-files: unexpected argument \".\" after \"--version\". Nothing was changed.\n"
       "Usage: xbd-board-files [--json] DIR\n"},
      {"xbd-board-files",
       {"/?", "--json"},
       "xbd-board-files: unexpected argument \"--json\" after \"/?\". Nothing was changed.\n"
       "Usage: xbd-board-files [--json] DIR\n"},
  };
  for (const auto& c : cases) {
    testing::TempDir board;
    testing::WriteFile(board / "USER.XBD", Bytes(936, 0x42));
    testing::RunOptions options;
    options.args = c.args;
    const testing::RunResult run = testing::Run(c.program, board.path(), options);
    EXPECT_EQ(run.status, 2) << c.program;
    EXPECT_EQ(run.out, c.says);
  }
}

}  // namespace
}  // namespace xbd
