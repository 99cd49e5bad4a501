/*
 * Runs the steps of a migration plan in order as programs on one board. For each step a console
 * route collects the screen and answers the prompts that the plan foresees, using QuestionOf to
 * recognise them. The chain stops at the first step that does not complete or that the caller's
 * `after` turns down, and the outcomes so far are returned, the stopping one last.
 */
#include "migration/chain.h"

#include "convert/program.h"
#include "patches/programs.h"
#include "recast/programs.h"
#include "records/console.h"
#include "records/program_run.h"

namespace xbd::migration {
namespace {

Program FunctionOf(stage::Program program) {
  switch (program) {
    case stage::Program::Recast1:
      return RunRecast1;
    case stage::Program::Recast2:
      return RunRecast2;
    case stage::Program::HashUser:
      return RunXbdHashuser;
    case stage::Program::UserMend:
      return RunXbdUsermend;
    case stage::Program::BrdMend:
      return RunXbdBrdmend;
    case stage::Program::Convert:
      break;
  }
  return RunXbdConvert;
}

// The command's name, as the programs' usage lines give it.
std::string CommandOf(stage::Program program) {
  switch (program) {
    case stage::Program::Recast1:
      return "xbd-recast1";
    case stage::Program::Recast2:
      return "xbd-recast2";
    case stage::Program::HashUser:
      return "xbd-hashuser";
    case stage::Program::UserMend:
      return "xbd-usermend";
    case stage::Program::BrdMend:
      return "xbd-brdmend";
    case stage::Program::Convert:
      break;
  }
  return "xbd-convert";
}

}  // namespace

// Matches on a part of the line, and the first entry in the table that fits wins. When nothing
// matches, *question is not written.
bool QuestionOf(std::string_view line, stage::Question* question) {
  struct Known {
    std::string_view words;
    stage::Question question;
  };
  static constexpr Known kKnown[] = {
      {"Did you just make a backup", stage::Question::Backup},
      {"Hash the passwords again?", stage::Question::HashAgain},
      {"Stop Program?", stage::Question::Stop},
      {"Press <ENTER>", stage::Question::Pause},
  };
  for (const Known& known : kKnown)
    if (line.find(known.words) != std::string_view::npos) {
      *question = known.question;
      return true;
    }
  return false;
}

std::vector<ProgramOutcome> RunChain(BoardDisk& disk, Console& console, const stage::MigrationPlan& plan,
                                     const ChainOptions& options) {
  std::vector<ProgramOutcome> outcomes;
  for (const stage::PlannedStep& step : plan.steps) {
    ProgramOutcome outcome;
    outcome.program = step.name;
    ConsoleRoute route;
    route.log = &outcome.screen;
    route.show = options.showScreens;
    route.answer = [&step](std::string_view line, std::string& answer) {
      stage::Question question;
      if (!QuestionOf(line, &question)) return false;
      const stage::Answer* planned = stage::AnswerTo(step, question);
      if (planned == nullptr) return false;
      answer = planned->line;
      return true;
    };
    std::vector<std::string> arguments{CommandOf(step.program)};
    arguments.insert(arguments.end(), step.arguments.begin(), step.arguments.end());
    // The route points into this round's `outcome`, so it is taken off the console again before
    // `outcome` is moved away.
    console.Route(&route);
    outcome.status = RunProgramOnBoard(disk, console, std::move(arguments), FunctionOf(step.program));
    console.Route(nullptr);
    outcomes.push_back(std::move(outcome));
    if (!Completed(outcomes.back())) break;
    if (options.after && !options.after(outcomes.back())) break;
    // Both breaks come earlier, so the step that stopped the chain keeps its screen, and `after`,
    // if given, has already seen the full text. Swapping with an empty string releases the memory,
    // which clear() need not do.
    if (!options.keepCompletedScreens) std::string().swap(outcomes.back().screen);
  }
  return outcomes;
}

}  // namespace xbd::migration
