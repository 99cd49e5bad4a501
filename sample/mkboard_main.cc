// xbd-mkboard: writes a sample board to try a migration on.
#include <iostream>
#include <string>
#include <vector>

#include "records/program_run.h"
#include "records/version.h"
#include "sample/mkboard_command_line.h"
#include "sample/sample_board.h"

// Maps the outcome to the exit status the usage text promises: 0 for done, 1 for a board that was
// not written, 2 for a wrong command line.
int RunXbdMkboard(xbd::ProgramRun& run) {
  const int argc = run.argc();
  char** const argv = run.argv();
  using xbd::sample::MkboardCommand;
  // Skips argv[0], the program name; the range needs argc to be at least 1.
  const MkboardCommand command =
      xbd::sample::ParseMkboardCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case MkboardCommand::Action::ShowHelp:
      std::cout << xbd::sample::kMkboardUsage;
      return 0;
    case MkboardCommand::Action::ShowVersion:
      std::cout << xbd::VersionLine("xbd-mkboard");
      return 0;
    // Returns before WriteSampleBoard is called, so a wrong command line leaves the disk alone.
    case MkboardCommand::Action::Refuse:
      std::cerr << "xbd-mkboard: " << command.problem << "\n"
                << "Try xbd-mkboard --help.\n";
      return 2;
    case MkboardCommand::Action::Write:
      break;
  }
  const std::string problem = xbd::sample::WriteSampleBoard(command.directory, command.options);
  // An empty string means the board was written; other text is the reason it was not.
  if (!problem.empty()) {
    std::cerr << "xbd-mkboard: " << problem << "\n";
    return 1;
  }
  const auto& o = command.options;
  // Reads the options and not the arguments, so defaults are shown along with what was asked for.
  std::cout << "Wrote a " << (o.version == xbd::sample::BoardVersion::Pre206 ? "pre-2.06" : "2.25")
            << " sample board to " << command.directory << ": " << o.users << " users, " << o.areas
            << " message areas of " << o.messages << " messages, " << o.sections << " file sections (seed "
            << o.seed << ").\n";
  return 0;
}

int main(int argc, char** argv) { return xbd::RunTool(argc, argv, RunXbdMkboard); }
