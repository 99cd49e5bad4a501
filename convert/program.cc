// CONVERT: converts the data files of a version 2.25 board to version 2.26.
#include "convert/program.h"

#include "convert/driver.h"
#include "records/console.h"
#include "records/program_run.h"
#include "records/usage.h"
#include "rehearsal/program_board_disk.h"

namespace {

// Adjacent literals join into one string, so each line of the text needs its own "\n". The text
// promises file names, the .225 extension and the single question, so it has to change along with
// the steps that do them.
constexpr const char* kUsage =
    "Usage: xbd-convert [--dry-run]\n"
    "\n"
    "Converts every data file of a version 2.25 XBD board to version 2.26:\n"
    "BOARD.XBD, USER.XBD, MSG.XBD and every message header file (.HDR),\n"
    "MAINFILE.XBD and every transfer section file, EVENT.XBD, PROTO.XBD and\n"
    "the door tables. Each old file is kept with the extension .225, every\n"
    "step is appended to CONVERT.LOG, and after a run without errors the\n"
    "board's program files (XBD.EXE, XBD.OVR, XBD*.EXE) are renamed to .225.\n"
    "\n"
    "Run it in the board's main directory, after a backup. It asks once\n"
    "before it changes anything. Drive letters in the board's paths map to\n"
    "the directories named by XBD_DRIVE_C, XBD_DRIVE_D, ...\n";

constexpr xbd::ProgramUsage kProgram = {"xbd-convert", kUsage, /*writesConvertLog=*/true};

}  // namespace

// The order matters: the command line yields dryRun, which the disk is made with. RunConvert gets
// no such flag, so a dry run can reach the conversion only through the disk it is handed.
int xbd::RunXbdConvert(ProgramRun& run) {
  Console& console = run.console();
  const bool dryRun = ReadCommandLineWithoutArguments(console, run.argc(), run.argv(), kProgram);
  BoardDisk& disk = MakeBoardDisk(run, kProgram, dryRun);
  return convert::RunConvert(disk, console);
}
