// Running a program on a fresh copy of a board held in memory, and the
// clean run that every fault test compares against.
#pragma once

#include <cstdint>

#include "suite/program_cases.h"
#include "suite/run_judgement.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::testing {

// Writes `board` into a new temporary directory, runs the program there
// with `options` and returns what it showed and left.
CleanRun RunOnCopy(const ProgramCase& program, const BoardTree& board, const RunOptions& options);

// The run to its end without a fault, and the file operations it made:
// their number and the kind of each, one letter per operation (see
// records/fault_injection.h).
struct CountedRun {
  CleanRun clean;
  std::int64_t operations = 0;
  std::string kinds;
};
CountedRun RunCleanly(const ProgramCase& program, const BoardTree& board);

// The end of a screen, for failure messages: the whole of a long screen
// would bury the line that matters.
std::string LastOf(const std::string& screen, std::size_t characters = 800);

}  // namespace xbd::testing
