// Each of the six programs run as a function in this process, on a board
// held in a MemoryDisk with the screen and the answers captured, gives the
// screen, the exit status and the files that the same program gives as a
// child process on the same board in a real directory: a clean run, a
// refusal (a board of another version) and a failure report through the
// fault injector.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "convert/program.h"
#include "disk/memory_disk.h"
#include "patches/programs.h"
#include "recast/programs.h"
#include "records/console.h"
#include "records/program_run.h"
#include "suite/program_cases.h"
#include "suite/small_boards.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::testing {
namespace {

Program FunctionOf(const std::string& program) {
  if (program == "xbd-recast1") return RunRecast1;
  if (program == "xbd-recast2") return RunRecast2;
  if (program == "xbd-hashuser") return RunXbdHashuser;
  if (program == "xbd-usermend") return RunXbdUsermend;
  if (program == "xbd-brdmend") return RunXbdBrdmend;
  return RunXbdConvert;
}

enum class Scenario { Clean, Refusal, InjectedFailure };

struct InMemoryCase {
  ProgramCase program;
  Scenario scenario;
};

void PrintTo(const InMemoryCase& c, std::ostream* out) { PrintTo(c.program, out); }

struct Outcome {
  int status = -1;
  std::string out, err;
  BoardTree files;
};

// The board a program refuses: one of another version than its own.
BoardKind BoardOf(const InMemoryCase& c) {
  if (c.scenario != Scenario::Refusal) return c.program.board;
  return c.program.board == BoardKind::Pre206 ? BoardKind::V225 : BoardKind::Pre206;
}

// The fault plan of the injected failure: the operation halfway through a
// clean run fails with code 5 (access denied), when the program has
// changed some files and has appends pending. Counted by a clean run of
// the child on a board of its own.
std::string FailHalfway(const InMemoryCase& c, const TempDir& places) {
  const std::string board = places / "counted", count = places / "count";
  WriteTree(board, SmallBoard(BoardOf(c)));
  RunOptions options = OptionsFor(c.program);
  options.env.emplace_back("XBD_COUNT_OPERATIONS", count);
  const RunResult clean = Run(c.program.program, board, options);
  EXPECT_EQ(clean.status, 0) << clean.out;
  const long operations = std::atol(ReadText(count).c_str());
  EXPECT_GT(operations, 2);
  return std::to_string(operations / 2 + 1) + ":5";
}

Outcome AsChild(const InMemoryCase& c, const std::string& directory, const std::string& failAt) {
  WriteTree(directory, SmallBoard(BoardOf(c)));
  RunOptions options = OptionsFor(c.program);
  options.errorApart = true;
  if (!failAt.empty()) options.env.emplace_back("XBD_FAIL_AT", failAt);
  const RunResult run = Run(c.program.program, directory, options);
  EXPECT_FALSE(run.timedOut);
  return {run.status, run.out, run.err, ReadTree(directory)};
}

// The program's function on a MemoryDisk that holds the board at the
// child's own path, so that every path the program shows is the same;
// its console keeps the screen and standard error, and reads the case's
// input as its answers.
Outcome InProcess(const InMemoryCase& c, const std::string& directory, const std::string& failAt) {
  MemoryDisk disk;
  disk.AddDirectory(directory);
  for (const auto& [name, bytes] : SmallBoard(BoardOf(c)))
    disk.AddFile(directory + "/" + name, std::string(bytes.begin(), bytes.end()));
  disk.SetCurrentDirectory(directory);

  ::unsetenv("XBD_DRIVE_C");
  if (!failAt.empty()) ::setenv("XBD_FAIL_AT", failAt.c_str(), 1);
  std::vector<std::string> arguments = {c.program.program};
  arguments.insert(arguments.end(), c.program.args.begin(), c.program.args.end());

  Outcome outcome;
  {
    Console console(outcome.out, outcome.err, c.program.input);
    outcome.status = RunProgramOn(disk, console, arguments, FunctionOf(c.program.program));
  }
  ::unsetenv("XBD_FAIL_AT");

  const std::string prefix = directory + "/";
  for (const auto& [path, bytes] : disk.Snapshot())
    if (path.starts_with(prefix) && !path.ends_with("/"))
      outcome.files[path.substr(prefix.size())] = Bytes(bytes.begin(), bytes.end());
  return outcome;
}

class ProgramsInMemoryTest : public ::testing::TestWithParam<InMemoryCase> {};

TEST_P(ProgramsInMemoryTest, GiveWhatTheProcessGives) {
  const InMemoryCase& c = GetParam();
  TempDir places;
  const std::string failAt = c.scenario == Scenario::InjectedFailure ? FailHalfway(c, places) : "";
  const Outcome child = AsChild(c, places / "bbs", failAt);
  const Outcome inProcess = InProcess(c, places / "bbs", failAt);

  switch (c.scenario) {
    case Scenario::Clean:
      EXPECT_EQ(child.status, 0) << child.out << child.err;
      break;
    case Scenario::Refusal:
      EXPECT_NE(child.status, 0) << child.out;
      break;
    case Scenario::InjectedFailure:
      EXPECT_EQ(child.status, 5) << child.out << child.err;
      break;
  }
  EXPECT_EQ(inProcess.status, child.status);
  EXPECT_EQ(inProcess.out, child.out);
  EXPECT_EQ(inProcess.err, child.err);
  EXPECT_EQ(TreeDifference(child.files, inProcess.files), "");
}

std::vector<InMemoryCase> AllCases() {
  std::vector<InMemoryCase> cases;
  for (const ProgramCase& program : AllPrograms()) {
    if (program.board == BoardKind::EveryFile) continue;
    for (Scenario scenario : {Scenario::Clean, Scenario::Refusal, Scenario::InjectedFailure})
      cases.push_back({program, scenario});
  }
  return cases;
}

std::string NameOf(const ::testing::TestParamInfo<InMemoryCase>& info) {
  const char* scenario = info.param.scenario == Scenario::Clean     ? "clean"
                         : info.param.scenario == Scenario::Refusal ? "refusal"
                                                                    : "injected_failure";
  return std::string(info.param.program.name) + "_" + scenario;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramsInMemoryTest, ::testing::ValuesIn(AllCases()), NameOf);

}  // namespace
}  // namespace xbd::testing
