/*
 * Judges a finished run against its plan: the stage has to match first, then each planned step has
 * to be done, and the first failure fills why and ends the check.
 */
#include "migration/target_check.h"

#include <algorithm>

namespace xbd::migration {

bool ReachedTarget(const stage::StageReport& report, const stage::StageEvidence& evidence,
                   const stage::MigrationPlan& plan, std::string* why) {
  const stage::Stage wanted =
      plan.target == stage::Target::V226 ? stage::Stage::V226 : stage::Stage::V206To225;
  // The match is exact: a board at V226 fails a plan with a lower target.
  if (report.stage != wanted) {
    *why = std::string("the board's stage is ") + stage::StageName(report.stage) + ", not " +
           stage::TargetName(plan.target);
    return false;
  }
  for (const stage::PlannedStep& step : plan.steps) {
    // This step is judged by the remaining text passwords, whatever the target; the others by name
    // in report.left.
    if (step.program == stage::Program::HashUser) {
      if (evidence.textPasswords != 0) {
        *why = "USER.XBD still holds passwords in text after HASHUSER";
        return false;
      }
      continue;
    }
    const bool left = std::any_of(report.left.begin(), report.left.end(),
                                  [&](const stage::ProgramLeft& p) { return p.program == step.name; });
    if (left) {
      *why = step.name + " is still left to run";
      return false;
    }
  }
  return true;
}

}  // namespace xbd::migration
