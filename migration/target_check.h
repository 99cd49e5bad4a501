// The check after a real run: the board stands where the target asks and
// no program of the plan is still left to run.
#pragma once

#include <string>

#include "stage/board_stage.h"
#include "stage/migration_plan.h"

namespace xbd::migration {

// HASHUSER counts as done when no password is left in text: whether it
// has run the files cannot tell more (stage/board_stage.h).
bool ReachedTarget(const stage::StageReport& report, const stage::StageEvidence& evidence,
                   const stage::MigrationPlan& plan, std::string* why);

}  // namespace xbd::migration
