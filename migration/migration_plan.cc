/*
 * Works out which of a board's remaining programs to run for a target version, and judges
 * afterwards whether the run got there. PlanMigration filters report.left by target and by the
 * operator's HASHUSER choice; ReachedTarget then holds that plan against a stage report and
 * evidence, which have to be gathered after the run. No state is kept between the two, so the
 * caller passes the same target to both.
 */
#include "migration/migration_plan.h"

#include <algorithm>

namespace xbd::migration {
namespace {

// The programs that bring a board to each target.
bool Serves(Target target, const std::string& program) {
  // Any name not listed falls to the last line, so HASHUSER is dropped for 2.06 but kept for 2.25
  // and 2.26.
  if (program == "RECAST1" || program == "RECAST2") return true;
  if (program == "CONVERT") return target == Target::V226;
  return target != Target::V206;  // HASHUSER, USERMEND, BRDMEND
}

// 2.06 and 2.25 share one stage, so the stage alone cannot tell them apart.
bool StageIsTarget(sample::Stage stage, Target target) {
  return target == Target::V226 ? stage == sample::Stage::V226 : stage == sample::Stage::V206To225;
}

}  // namespace

const char* TargetName(Target target) {
  switch (target) {
    case Target::V206: return "2.06";
    case Target::V225: return "2.25";
    case Target::V226: return "2.26";
  }
  return "2.26";
}

MigrationPlan PlanMigration(const sample::StageReport& report, Target target, HashuserChoice choice) {
  MigrationPlan plan;
  if (!sample::IsWholeStage(report.stage)) {
    plan.refusal = std::string("The board's stage is ") + sample::StageName(report.stage) + ".";
    for (const sample::StageNote& note : report.why) plan.refusal += "\n" + note.text;
    return plan;
  }
  // A board past the target (2.26 asked to be 2.06) has nothing left to do
  // for it: no program runs backwards.
  if (report.stage == sample::Stage::V226) return plan;
  for (const sample::ProgramLeft& left : report.left) {
    if (!Serves(target, left.program)) continue;
    if (left.program == "HASHUSER") {
      // Unasked raises the flag and still leaves HASHUSER out; No leaves it out silently, while
      // Yes and Again both keep it.
      if (choice == HashuserChoice::Unasked) plan.hashuserUndecided = true;
      if (choice != HashuserChoice::Yes && choice != HashuserChoice::Again) continue;
    }
    plan.programs.push_back({left.program, left.reason});
  }
  return plan;
}

bool ReachedTarget(const sample::StageReport& report, const sample::StageEvidence& evidence,
                   Target target, const MigrationPlan& plan, std::string* why) {
  // A 2.26 board passes for a lower target, in line with the empty plan it gets above.
  const bool past = target != Target::V226 && report.stage == sample::Stage::V226;
  if (!StageIsTarget(report.stage, target) && !past) {
    *why = std::string("the board's stage is ") + sample::StageName(report.stage) + ", not " +
           TargetName(target);
    return false;
  }
  for (const PlannedProgram& planned : plan.programs) {
    if (planned.program == "HASHUSER") {
      // HASHUSER is never looked up in report.left, and for 2.26 the text passwords are not
      // consulted either.
      if (target != Target::V226 && evidence.textPasswords != 0) {
        *why = "USER.XBD still holds passwords in text after HASHUSER";
        return false;
      }
      continue;
    }
    const bool left = std::any_of(report.left.begin(), report.left.end(),
                                  [&](const sample::ProgramLeft& p) { return p.program == planned.program; });
    if (left) {
      *why = planned.program + " is still left to run";
      return false;
    }
  }
  return true;
}

}  // namespace xbd::migration
