// The programs of a plan run one after another in this process over one
// board disk (a rehearsal's overlay, or the real disk), with the
// migration's own answers to their questions, each screen kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "migration/migration_plan.h"
#include "records/board_disk.h"

namespace xbd::migration {

struct ProgramOutcome {
  std::string program;
  int status = 0;
  std::string screen;  // as the program wrote it, the answers typed in
};

// Whether a program ended with its completion: status 0, which for
// CONVERT also means a run without errors.
inline bool Completed(const ProgramOutcome& outcome) { return outcome.status == 0; }

struct ChainOptions {
  bool showScreens = false;  // on standard output as written
  HashuserChoice hashuser = HashuserChoice::No;
  // A rehearsal needs only the screen of a program that does not
  // complete: the others are dropped after `after`.
  bool keepCompletedScreens = true;
  // Called after each program with its outcome; false stops the chain.
  std::function<bool(const ProgramOutcome&)> after;
};

// Runs the programs in turn until one does not complete (or `after`
// stops): the outcomes of those that ran.
std::vector<ProgramOutcome> RunChain(BoardDisk& disk, const MigrationPlan& plan, const ChainOptions& options);

// The migration's answer to a question of a program, by the question's
// line: false for none (end of input).
bool AnswerFor(std::string_view question, HashuserChoice hashuser, std::string& answer);

// "xbd-recast1 /Y": the program's command line in a migration.
std::vector<std::string> CommandLineOf(const std::string& program);

}  // namespace xbd::migration
