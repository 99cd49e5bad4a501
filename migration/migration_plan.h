// What a migration runs: from the board's stage (sample/board_stage.h),
// the programs left to reach the target, in order, each with its reason.
// HASHUSER enters only when the operator says so: its constants are
// stand-ins, and whether the board already runs 2.14 only the operator
// knows.
#pragma once

#include <string>
#include <vector>

#include "sample/board_stage.h"

namespace xbd::migration {

enum class Target { V206, V225, V226 };
enum class HashuserChoice { Unasked, Yes, No, Again };

// "2.06", "2.25", "2.26".
const char* TargetName(Target target);

struct PlannedProgram {
  std::string program;  // "RECAST1", as xbd-board-files names it
  std::string reason;
};

struct MigrationPlan {
  std::vector<PlannedProgram> programs;  // in the order they run
  // Why the board cannot be migrated (a mixed or unknown stage), "" else.
  std::string refusal;
  // HASHUSER is left to run and the operator has not chosen.
  bool hashuserUndecided = false;
};

MigrationPlan PlanMigration(const sample::StageReport& report, Target target, HashuserChoice choice);

// Whether the board stands where the target asks, and no program of the
// plan is still left: the check after a real run. HASHUSER counts as done
// when no password is left in text (its files cannot tell more).
bool ReachedTarget(const sample::StageReport& report, const sample::StageEvidence& evidence,
                   Target target, const MigrationPlan& plan, std::string* why);

}  // namespace xbd::migration
