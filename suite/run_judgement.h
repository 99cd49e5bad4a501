// How the fault tests judge one run of a program that met a fault (a
// failed file operation, a full disk, a damaged file): it ended by itself,
// lost no byte of the board, and either said what went wrong or did
// exactly what a clean run does.
#pragma once

#include <string>

#include "suite/program_cases.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"
#include "testing/screen.h"

namespace xbd::testing {

struct CleanRun {
  RunResult run;
  BoardTree after;
};

// "" when the program ended by itself: no signal, no timeout, and no
// sanitizer report (under the sanitizer build); else what happened.
std::string EndedByItself(const RunResult& run);

// "" when the run ended as it must (see above); else the fault found.
// `injectedCode` is the result code of an injected failure, 0 for others.
std::string JudgeFaultyRun(const ProgramCase& program, const BoardTree& original, const CleanRun& clean,
                           const RunResult& run, const BoardTree& after, int injectedCode);

}  // namespace xbd::testing
