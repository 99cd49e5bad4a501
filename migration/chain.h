// The steps of a plan run one after another in this process over one
// board disk (a rehearsal's overlay, or the real disk), with the plan's
// answers to their questions, each screen kept.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/board_disk.h"
#include "records/console.h"
#include "stage/migration_plan.h"

namespace xbd::migration {

struct ProgramOutcome {
  std::string program;  // "RECAST1"
  int status = 0;
  std::string screen;  // as the program wrote it, the answers typed in
};

// Whether a program ended with its completion: status 0, which for
// CONVERT also means a run without errors.
inline bool Completed(const ProgramOutcome& outcome) { return outcome.status == 0; }

struct ChainOptions {
  bool showScreens = false;  // on standard output as written
  // A rehearsal needs only the screen of a program that does not
  // complete: the others are dropped after `after`.
  bool keepCompletedScreens = true;
  // Called after each program that completed; false stops the chain.
  std::function<bool(const ProgramOutcome&)> after;
};

// Runs the steps in turn until one does not complete (or `after` stops
// the chain): the outcomes of those that ran.
// Each program's screen goes through `console`, routed for the program's
// run.
std::vector<ProgramOutcome> RunChain(BoardDisk& disk, Console& console, const stage::MigrationPlan& plan,
                                     const ChainOptions& options);

// The question a program asks, told by its line on the screen so far;
// false for one the plan does not know (it is answered as at the end of
// input).
bool QuestionOf(std::string_view line, stage::Question* question);

}  // namespace xbd::migration
