// The programs a whole-chain migration runs to take a board from the stage
// its files tell to a chosen version, in order, each with its reason (the
// words xbd-board-files prints under "Left to run"), its arguments and the
// answers the migration gives its questions.
//
// HASHUSER is planned only when the operator says so: its constants are
// stand-ins, and whether the board already runs 2.14 or later only the
// operator knows. It never enters a plan whose board shows it has run.
#pragma once

#include <string>
#include <vector>

#include "stage/board_stage.h"

namespace xbd::stage {

// The versions a migration can take a board to: 2.06 after RECAST1 and
// RECAST2, 2.25 after the patches as well, 2.26 after CONVERT.
enum class Target { V206, V225, V226 };

// "2.06", "2.25", "2.26".
const char* TargetName(Target target);

// What the operator said of HASHUSER.
enum class HashUserChoice {
  NotGiven,
  Yes,    // run it; a user file that looks hashed stops the migration
  No,     // leave it out: the board has run 2.14 or later
  Again,  // run it even on a user file that looks hashed
};

enum class Program { Recast1, Recast2, HashUser, UserMend, BrdMend, Convert };

// The questions the programs ask on the way.
enum class Question {
  Backup,     // HASHUSER: "Did you just make a backup copy ...?"; the migration makes it
  HashAgain,  // HASHUSER, only for a user file that looks hashed
  Stop,       // CONVERT: "Last chance to exit -- Stop Program?"
  Pause,      // CONVERT's screens that wait for Enter: the one answer serves each
};

struct Answer {
  Question question;
  std::string line;  // what is typed, without the line end: "Y", "N", ""
};

struct PlannedStep {
  Program program;
  std::string name;                    // "RECAST1", as xbd-board-files names it
  std::string reason;                  // as xbd-board-files gives it
  std::vector<std::string> arguments;  // "/Y", "/M" or none
  std::vector<Answer> answers;         // one per question the program may ask
};

struct MigrationPlan {
  Target target = Target::V226;
  // Why no plan can be made (a mixed or unknown stage, a board past the
  // target); empty when there is a plan.
  std::string refusal;
  std::vector<PlannedStep> steps;  // in the order they run; none: nothing to do
  // The plan passes 2.14 and the operator has not said whether HASHUSER
  // is to run: why, and where to check. Empty when nothing is to decide.
  std::string hashUserUndecided;
};

MigrationPlan PlanMigration(const StageReport& report, Target target, HashUserChoice hashUser);

// The answer this step gives to a question; nullptr where the program
// does not ask it.
const Answer* AnswerTo(const PlannedStep& step, Question question);

// The plan as the migration shows it: the steps under "Left to run, in
// order:" as xbd-board-files prints them, or "nothing to do", then the
// HASHUSER decision still to make. A refusal is its own line.
std::string FormatPlan(const MigrationPlan& plan);

}  // namespace xbd::stage
