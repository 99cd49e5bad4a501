// A program is a function of what it takes from the process: its command
// line, the environment read once as the run begins (program_environment.h),
// its console (console.h) and the disk it makes from them. main() only
// calls RunProgram:
//   int main(int argc, char** argv) { return xbd::RunProgram(argc, argv, RunRecast1); }
// RunProgram starts the process (StartProgram), makes the console of its
// standard output, input and error, calls the program and ends it however
// it ended (program_end.h): the pending appends written out, the screen
// flushed, the failure report's line, the count of file operations where
// the environment asks, a rehearsal's summary; and returns the exit
// status.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/board_disk.h"
#include "records/console.h"
#include "records/fault_injection.h"

namespace xbd {

class ProgramRun {
 public:
  // On the host's real disk, or on `disk` when it is given.
  ProgramRun(int argc, char** argv, Console& console, Disk* disk = nullptr)
      : argc_(argc),
        argv_(argv),
        environment_(ProgramEnvironment::OfProcess()),
        console_(console),
        base_(disk) {}
  // A program run on a disk that its caller keeps (xbd-migrate runs the
  // programs one after another over one disk): MakeDisk gives it whatever
  // the command line asks, and the end writes out its pending appends but
  // neither counts nor summarises for the environment, which is the
  // caller's.
  ProgramRun(int argc, char** argv, Console& console, BoardDisk& given)
      : argc_(argc),
        argv_(argv),
        environment_(ProgramEnvironment::OfProcess()),
        console_(console),
        given_(&given) {}
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // The command line as main() got it; a reader may move its arguments.
  int& argc() { return argc_; }
  char**& argv() { return argv_; }
  const ProgramEnvironment& environment() const { return environment_; }
  // The screen and the answers of the run, which everything of the program
  // that writes or reads the screen is handed.
  Console& console() { return console_; }

  // The program's disk, made once, after the command line is read (a
  // rehearsal's has a summary): it outlives the program's function, so
  // that its end is made whichever way the function was left.
  BoardDisk& MakeDisk(ProgramDisk::RehearsalSummary summary = nullptr);

  // The end of the run with `status` and, after a failure, the failure
  // report's line; gives the exit status.
  int End(int status, const std::string& report);
  // The end of a run that ends at once (ProgramEnd::atOnce): nothing more
  // shown nor written; gives `status`.
  int EndAtOnce(int status);

 private:
  int argc_;
  char** argv_;
  // What the run takes from the process besides its command line, read
  // once as the run begins.
  ProgramEnvironment environment_;
  Console& console_;
  Disk* base_ = nullptr;
  BoardDisk* given_ = nullptr;
  std::optional<ProgramDisk> disk_;
};

using Program = int (*)(ProgramRun& run);

int RunProgram(int argc, char** argv, Program program);

// A program in a process that runs others too (a test): on `disk`, with
// `console`; gives the exit status however it ended.
int RunProgramOn(Disk& disk, Console& console, std::vector<std::string> arguments, Program program);

// One program of a chain run in this process on a board disk that its
// caller keeps, so that the programs one after another share its count of
// operations and its caches (xbd-migrate); `console` is the caller's, to
// route as it needs.
int RunProgramOnBoard(BoardDisk& disk, Console& console, std::vector<std::string> arguments, Program program);

// The same for a tool that looks at a board from outside it (xbd-inspect,
// xbd-board-files, xbd-mkboard): its help, version and failures end it as
// a program's do, but it keeps the process's own standard descriptors and
// signals, and makes its own plain disk; its console is the process's.
int RunTool(int argc, char** argv, Program tool);

}  // namespace xbd
