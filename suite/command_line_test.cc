// Every program refuses a command line it does not know before it opens
// any file: status 2, one line on standard error that names the argument
// and says that nothing was changed, then the usage line (standard error
// too), and the board as it was, byte for byte, however the questions
// would have been answered.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "suite/program_cases.h"
#include "suite/small_boards.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::testing {
namespace {

struct RefusedCase {
  const char* program;
  std::string name;  // for the test's name
  std::vector<std::string> args;
  std::string reason;  // between "<program>: " and " Nothing was changed."
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.program;
  for (const std::string& arg : c.args) *out << " [" << arg << "]";
}

std::string UsageLine(const std::string& program) {
  static const std::map<std::string, std::string> lines = {
      {"xbd-convert", "Usage: xbd-convert [--dry-run]"},
      {"xbd-recast1", "Usage: xbd-recast1 [--dry-run] /Y"},
      {"xbd-recast2", "Usage: xbd-recast2 [--dry-run] /M"},
      {"xbd-hashuser", "Usage: xbd-hashuser [--dry-run] [PATH] | --hash TEXT"},
      {"xbd-usermend", "Usage: xbd-usermend [--dry-run]"},
      {"xbd-brdmend", "Usage: xbd-brdmend [--dry-run]"},
  };
  return lines.at(program);
}

const ProgramCase& CaseOf(const std::string& program) {
  for (const ProgramCase& c : AllPrograms())
    if (c.program == program) return c;
  ADD_FAILURE() << program;
  return AllPrograms().front();
}

// CONVERT, USERMEND and BRDMEND take no argument of their own: the slips
// of an operator who meant a rehearsal, help or the version.
std::vector<RefusedCase> WithoutArguments(const char* program) {
  return {
      {program, "MisspeltDryRun", {"--dryrun"}, "unknown argument \"--dryrun\"."},
      {program, "ShortOption", {"-n"}, "unknown argument \"-n\"."},
      {program, "MisspeltVersion", {"--verison"}, "unknown argument \"--verison\"."},
      {program, "EmptyArgument", {""}, "unknown argument \"\"."},
      {program, "UnknownAfterDryRun", {"--dry-run", "--dryrun"}, "unknown argument \"--dryrun\"."},
      {program, "DryRunSecond", {"x", "--dry-run"}, "--dry-run must be the first argument."},
      {program, "DryRunTwice", {"--dry-run", "--dry-run"}, "--dry-run must be the first argument."},
      {program, "AfterHelp", {"--help", "x"}, "unexpected argument \"x\" after \"--help\"."},
      {program, "AfterSlashQuestion", {"/?", "x"}, "unexpected argument \"x\" after \"/?\"."},
      {program,
       "AfterVersion",
       {"--version", "--help"},
       "unexpected argument \"--help\" after \"--version\"."},
  };
}

// RECAST1 and RECAST2 run with their switch first: whatever follows it
// would have been passed over, and the run real.
std::vector<RefusedCase> AfterTheSwitch(const char* program, const std::string& upper) {
  const std::string lower = "/" + std::string(1, static_cast<char>(upper[1] - 'A' + 'a'));
  return {
      {program,
       "HelpAfterSwitch",
       {upper, "--help"},
       "unexpected argument \"--help\" after \"" + upper + "\"."},
      {program, "AfterLowerCaseSwitch", {lower, "x"}, "unexpected argument \"x\" after \"" + lower + "\"."},
      {program,
       "SwitchTwice",
       {upper, upper},
       "unexpected argument \"" + upper + "\" after \"" + upper + "\"."},
      {program,
       "AfterDryRunAndSwitch",
       {"--dry-run", upper, "--dryrun"},
       "unexpected argument \"--dryrun\" after \"" + upper + "\"."},
      {program, "DryRunAfterSwitch", {upper, "--dry-run"}, "--dry-run must be the first argument."},
      {program, "SwitchAfterHelp", {"-h", upper}, "unexpected argument \"" + upper + "\" after \"-h\"."},
  };
}

std::vector<RefusedCase> AllRefusals() {
  std::vector<RefusedCase> cases;
  for (const char* program : {"xbd-convert", "xbd-usermend", "xbd-brdmend"})
    for (RefusedCase& c : WithoutArguments(program)) cases.push_back(std::move(c));
  for (RefusedCase& c : AfterTheSwitch("xbd-recast1", "/Y")) cases.push_back(std::move(c));
  for (RefusedCase& c : AfterTheSwitch("xbd-recast2", "/M")) cases.push_back(std::move(c));
  // HASHUSER: an option it does not know, or a second argument; the path
  // of the user file stays its one argument.
  const std::vector<RefusedCase> hashuser = {
      {"xbd-hashuser", "MisspeltDryRun", {"--dryrun"}, "unknown option \"--dryrun\"."},
      {"xbd-hashuser", "ShortOption", {"-n"}, "unknown option \"-n\"."},
      {"xbd-hashuser", "LoneDash", {"-"}, "unknown option \"-\"."},
      {"xbd-hashuser", "SecondArgument", {"USER.XBD", "x"}, "unexpected argument \"x\" after \"USER.XBD\"."},
      {"xbd-hashuser", "HelpAfterPath", {"USER.XBD", "/?"}, "unexpected argument \"/?\" after \"USER.XBD\"."},
      {"xbd-hashuser",
       "OptionAfterDryRunAndPath",
       {"--dry-run", "USER.XBD", "-n"},
       "unexpected argument \"-n\" after \"USER.XBD\"."},
      {"xbd-hashuser", "DryRunAfterPath", {"USER.XBD", "--dry-run"}, "--dry-run must be the first argument."},
      {"xbd-hashuser",
       "PathAfterHelp",
       {"--help", "USER.XBD"},
       "unexpected argument \"USER.XBD\" after \"--help\"."},
      {"xbd-hashuser", "HashWithoutText", {"--hash"}, "--hash needs the password to hash after it."},
      {"xbd-hashuser", "HashWithTwoTexts", {"--hash", "a", "b"}, "unexpected argument \"b\" after \"a\"."},
  };
  cases.insert(cases.end(), hashuser.begin(), hashuser.end());
  return cases;
}

class CommandLineTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CommandLineTest, IsRefusedOnStandardErrorBeforeAnyFileIsOpened) {
  const RefusedCase& c = GetParam();
  const ProgramCase& program = CaseOf(c.program);
  const BoardTree& board = SmallBoard(program.board);
  const std::string expected =
      std::string(c.program) + ": " + c.reason + " Nothing was changed.\n" + UsageLine(c.program) + "\n";
  // Once as an operator runs it; once with standard output closed, so
  // that only standard error is read.
  for (const bool closeOutput : {false, true}) {
    TempDir dir;
    WriteTree(dir.path(), board);
    RunOptions options = OptionsFor(program);
    options.args = c.args;
    options.input = "y\ny\ny\n";  // a yes to every question it might ask
    options.closeOutput = closeOutput;
    const RunResult run = testing::Run(c.program, dir.path(), options);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(run.out, expected) << (closeOutput ? "standard error alone" : "both");
    EXPECT_EQ(TreeDifference(board, ReadTree(dir.path())), "");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, CommandLineTest, ::testing::ValuesIn(AllRefusals()),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.program + 4) + "_" + info.param.name;
                         });

}  // namespace
}  // namespace xbd::testing
