/*
 * Runs a program on a temporary copy of a board, so the caller's tree stays unchanged, and returns
 * the run with the files it left, optionally with a count of its operations.
 */
#include "suite/clean_run.h"

#include <cstdlib>

namespace xbd::testing {

CleanRun RunOnCopy(const ProgramCase& program, const BoardTree& board, const RunOptions& options) {
  TempDir dir;
  WriteTree(dir.path(), board);
  CleanRun result;
  result.run = Run(program.program, dir.path(), options);
  result.after = ReadTree(dir.path());
  return result;
}

CountedRun RunCleanly(const ProgramCase& program, const BoardTree& board) {
  // A directory apart from the board's copy, so the count and kinds files do not turn up in the
  // tree that RunOnCopy reads back.
  TempDir counts;
  RunOptions options = OptionsFor(program);
  options.env.emplace_back("XBD_COUNT_OPERATIONS", counts / "count");
  options.env.emplace_back("XBD_LIST_OPERATIONS", counts / "kinds");
  CountedRun counted;
  counted.clean = RunOnCopy(program, board, options);
  counted.operations = std::atoll(ReadText(counts / "count").c_str());
  const std::vector<std::string> kinds = SplitLines(ReadText(counts / "kinds"), "\n");
  if (!kinds.empty()) counted.kinds = kinds[0];
  return counted;
}

std::string LastOf(const std::string& screen, std::size_t characters) {
  if (screen.size() <= characters) return screen;
  return "..." + screen.substr(screen.size() - characters);
}

}  // namespace xbd::testing
