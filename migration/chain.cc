#include "migration/chain.h"

#include "records/console.h"
#include "records/program_run.h"

// The programs' own functions, linked without their main().
int RunXbdRecast1(xbd::ProgramRun& run);
int RunXbdRecast2(xbd::ProgramRun& run);
int RunXbdHashuser(xbd::ProgramRun& run);
int RunXbdUsermend(xbd::ProgramRun& run);
int RunXbdBrdmend(xbd::ProgramRun& run);
int RunXbdConvert(xbd::ProgramRun& run);

namespace xbd::migration {
namespace {

Program FunctionOf(const std::string& program) {
  if (program == "RECAST1") return RunXbdRecast1;
  if (program == "RECAST2") return RunXbdRecast2;
  if (program == "HASHUSER") return RunXbdHashuser;
  if (program == "USERMEND") return RunXbdUsermend;
  if (program == "BRDMEND") return RunXbdBrdmend;
  return RunXbdConvert;
}

}  // namespace

std::vector<std::string> CommandLineOf(const std::string& program) {
  if (program == "RECAST1") return {"xbd-recast1", "/Y"};
  if (program == "RECAST2") return {"xbd-recast2", "/M"};
  if (program == "HASHUSER") return {"xbd-hashuser"};
  if (program == "USERMEND") return {"xbd-usermend"};
  if (program == "BRDMEND") return {"xbd-brdmend"};
  return {"xbd-convert"};
}

bool AnswerFor(std::string_view question, HashuserChoice hashuser, std::string& answer) {
  // The migration makes the backup; a file that looks hashed already is
  // hashed again only when the operator said "again"; CONVERT goes on;
  // a pause takes an empty line. Any other question has no answer.
  if (question.find("Did you just make a backup") != std::string_view::npos) {
    answer = "Y";
  } else if (question.find("Hash the passwords again?") != std::string_view::npos) {
    answer = hashuser == HashuserChoice::Again ? "Y" : "N";
  } else if (question.find("Stop Program?") != std::string_view::npos) {
    answer = "N";
  } else if (question.find("Press <ENTER>") != std::string_view::npos) {
    answer = "";
  } else {
    return false;
  }
  return true;
}

std::vector<ProgramOutcome> RunChain(BoardDisk& disk, const MigrationPlan& plan, const ChainOptions& options) {
  std::vector<ProgramOutcome> outcomes;
  for (const PlannedProgram& planned : plan.programs) {
    ProgramOutcome outcome;
    outcome.program = planned.program;
    ConsoleRoute route;
    route.log = &outcome.screen;
    route.show = options.showScreens;
    route.answer = [&](std::string_view question, std::string& answer) {
      return AnswerFor(question, options.hashuser, answer);
    };
    std::vector<std::string> words = CommandLineOf(planned.program);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    RouteConsole(&route);
    outcome.status = RunProgramOn(disk, static_cast<int>(words.size()), argv.data(), FunctionOf(planned.program));
    RouteConsole(nullptr);
    outcomes.push_back(std::move(outcome));
    if (!Completed(outcomes.back())) break;
    if (options.after && !options.after(outcomes.back())) break;
    if (!options.keepCompletedScreens) std::string().swap(outcomes.back().screen);
  }
  return outcomes;
}

}  // namespace xbd::migration
