#include "stage/migration_plan.h"

#include <optional>
#include <string_view>

namespace xbd::stage {
namespace {

struct ProgramFacts {
  Program program;
  std::string_view name;
  Target reaches;  // the first target whose way runs it
};

constexpr ProgramFacts kPrograms[] = {
    {Program::Recast1, "RECAST1", Target::V206},   {Program::Recast2, "RECAST2", Target::V206},
    {Program::HashUser, "HASHUSER", Target::V225}, {Program::UserMend, "USERMEND", Target::V225},
    {Program::BrdMend, "BRDMEND", Target::V225},   {Program::Convert, "CONVERT", Target::V226},
};

std::optional<ProgramFacts> FactsOf(std::string_view name) {
  for (const ProgramFacts& facts : kPrograms)
    if (facts.name == name) return facts;
  return std::nullopt;
}

// The stage a board is in when it has reached a target and no more.
Stage StageOf(Target target) { return target == Target::V226 ? Stage::V226 : Stage::V206To225; }

// The arguments and answers of a step: RECAST1 and RECAST2 do their work
// only with their /Y and /M; HASHUSER asks whether the passwords are to be
// hashed again (of a file that looks hashed) and whether a backup was
// made, which the migration has made; CONVERT asks whether to stop and
// waits for Enter on its screens.
void FillRun(PlannedStep& step, HashUserChoice hashUser) {
  switch (step.program) {
    case Program::Recast1:
      step.arguments = {"/Y"};
      break;
    case Program::Recast2:
      step.arguments = {"/M"};
      break;
    case Program::HashUser:
      step.answers = {{Question::HashAgain, hashUser == HashUserChoice::Again ? "Y" : "N"},
                      {Question::Backup, "Y"}};
      break;
    case Program::Convert:
      step.answers = {{Question::Stop, "N"}, {Question::Pause, ""}};
      break;
    case Program::UserMend:
    case Program::BrdMend:
      break;
  }
}

std::string Refusal(const StageReport& report) {
  std::string out = std::string("The board's stage is ") + StageName(report.stage) + ":";
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) of
  // the overlap of " " + a string.
  for (const StageNote& note : report.why) {
    out += ' ';
    out += note.text;
    for (const std::string& line : note.details) {
      out += ' ';
      out += line;
      out += '.';
    }
    for (const FilesOfKind& files : note.counted) {
      out += ' ';
      out += CountedText(files);
    }
  }
  return out + " No plan is made for a board that is not at one stage.";
}

}  // namespace

const char* TargetName(Target target) {
  switch (target) {
    case Target::V206:
      return "2.06";
    case Target::V225:
      return "2.25";
    case Target::V226:
      break;
  }
  return "2.26";
}

MigrationPlan PlanMigration(const StageReport& report, Target target, HashUserChoice hashUser) {
  MigrationPlan plan;
  plan.target = target;
  if (!IsWholeStage(report.stage)) {
    plan.refusal = Refusal(report);
    return plan;
  }
  // No program takes a converted board back.
  if (report.stage == Stage::V226 && StageOf(target) != Stage::V226) {
    plan.refusal = std::string("The board is at 2.26, past ") + TargetName(target) +
                   ": no program takes a converted board back.";
    return plan;
  }
  for (const ProgramLeft& left : report.left) {
    const std::optional<ProgramFacts> facts = FactsOf(left.program);
    if (!facts) {
      plan.refusal = "The stage report names a program the migration does not know: " + left.program + ".";
      plan.steps.clear();
      return plan;
    }
    if (facts->reaches > target) continue;
    if (facts->program == Program::HashUser) {
      if (hashUser == HashUserChoice::NotGiven) {
        plan.hashUserUndecided =
            "HASHUSER is left out until you say whether it is to run (--hashuser yes or --hashuser no): its "
            "constants are stand-ins (see the README), and whether the board has run 2.14 or later, which "
            "hashes the passwords itself, only you know. To check, compare a password you know with what "
            "xbd-hashuser --hash gives for it.";
        continue;
      }
      if (hashUser == HashUserChoice::No) continue;
    }
    PlannedStep step{facts->program, left.program, left.reason, {}, {}};
    FillRun(step, hashUser);
    plan.steps.push_back(std::move(step));
  }
  return plan;
}

const Answer* AnswerTo(const PlannedStep& step, Question question) {
  for (const Answer& answer : step.answers)
    if (answer.question == question) return &answer;
  return nullptr;
}

std::string FormatPlan(const MigrationPlan& plan) {
  if (!plan.refusal.empty()) return WrappedLine("", plan.refusal, 0);
  std::string out;
  if (plan.steps.empty()) {
    out = std::string("Left to run: nothing to do, the board is at ") + TargetName(plan.target) + "\n";
  } else {
    std::vector<ProgramLeft> left;
    for (const PlannedStep& step : plan.steps) left.push_back({step.name, step.reason});
    out = FormatLeftInOrder(left);
  }
  if (!plan.hashUserUndecided.empty()) out += WrappedLine("", plan.hashUserUndecided, 0);
  return out;
}

}  // namespace xbd::stage
