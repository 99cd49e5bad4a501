// What xbd-migrate tells: as text, the plan and the lines of each phase
// on standard output and what went wrong on standard error; with --json,
// one JSON object on standard output at the end (the plan, each program's
// outcome, the summary, the restore's lines, the messages and the
// status), the screens kept only in the backup's LOG, or on standard
// error when no backup was made.
#pragma once

#include <string>
#include <vector>

#include "migration/chain.h"
#include "records/console.h"
#include "stage/board_stage.h"
#include "stage/migration_plan.h"

namespace xbd::migration {

class Report {
 public:
  // What it tells goes after everything of `console`'s screen so far.
  Report(Console& console, bool json) : console_(console), json_(json) {}

  void Plan(const stage::StageReport& report, const stage::MigrationPlan& plan);
  // `phase` is "rehearsal" or "run".
  void Outcome(const std::string& phase, const ProgramOutcome& outcome);
  // A program's screen shown after it ran (a rehearsal's that failed).
  void Screen(const std::string& screen, bool backupMade);
  void Summary(const std::string& summary);
  // The rehearsal's summary of a real run: only the JSON object holds it.
  bool WantsRunSummary() const { return json_; }
  void Backup(const std::string& directory);
  void Line(const std::string& line);   // standard output
  void Error(const std::string& line);  // standard error
  // The last line (standard output for status 0, else standard error),
  // then the JSON object; gives the status.
  int End(int status, const std::string& line);

 private:
  struct Told {
    std::string phase, program;
    int status = 0;
  };
  Console& console_;
  bool json_;
  std::string stage_, target_, backup_, summary_;
  std::vector<stage::PlannedStep> steps_;
  std::vector<Told> outcomes_;
  std::vector<std::string> lines_, messages_;
};

}  // namespace xbd::migration
