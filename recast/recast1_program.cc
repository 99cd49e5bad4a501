// RECAST1: lifts BOARD.XBD and USER.XBD of a board from the layouts used
// before version 2.06 to the 2.06 layouts, keeping BOARD.OLD and USER.OLD.
#include "recast/programs.h"
#include "recast/system_upgrade.h"
#include "recast/user_upgrade.h"
#include "records/console.h"
#include "records/program_run.h"
#include "records/usage.h"
#include "rehearsal/program_board_disk.h"

namespace {

[[noreturn]] void ShowInstructions(xbd::Console& console) {
  console.WriteLine();
  console.WriteLine();
  console.WriteLine("After you have backed up both BOARD.XBD and USER.XBD to another");
  console.WriteLine("subdirectory or floppy, run this program by typing RECAST1 /Y.");
  console.WriteLine();
  // A script that ran "xbd-recast1 && xbd-recast2 /M" must not go on.
  xbd::EndProgram(console, xbd::exit_status::kCommandLineRefused);
}

}  // namespace

constexpr const char* kUsage =
    "Usage: xbd-recast1 [--dry-run] /Y\n"
    "\n"
    "Lifts BOARD.XBD and USER.XBD of an XBD board older than version 2.06 to\n"
    "the 2.06 layouts. The old files are kept as BOARD.OLD and USER.OLD. Run\n"
    "it in the board's main directory after a backup; without /Y it only\n"
    "shows its instructions. Run xbd-recast2 /M afterwards.\n";

constexpr xbd::ProgramUsage kProgram = {"xbd-recast1", kUsage};

int xbd::RunRecast1(ProgramRun& run) {
  xbd::Console& console = run.console();
  const xbd::SwitchedCommandLine line =
      xbd::ReadSwitchedCommandLine(console, run.argc(), run.argv(), kProgram, 'Y');
  // Before the instructions: a rehearsal's summary ends every run.
  xbd::BoardDisk& disk = xbd::MakeBoardDisk(run, kProgram, line.dryRun);
  if (!line.switchGiven) ShowInstructions(console);
  xbd::SystemRecord206 system = xbd::UpgradeSystemFile(disk, console);
  xbd::UpgradeUserFile(disk, console, system.FlagOneLevel);
  return xbd::exit_status::kDone;
}
