// BRDMEND: sets RepairByte to 255 and RepairFlag to 1 in record 0 of
// BOARD.XBD. The record is read and written back whole, so its other 1060
// bytes and any further records stay as they were. A file shorter than one
// record fails at the read and is left untouched.
#include <string>

#include "layouts/stage_by_size.h"
#include "layouts/system_record_206.h"
#include "patches/programs.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/failure.h"
#include "records/program_run.h"
#include "records/record_file.h"
#include "records/stable_storage.h"
#include "records/usage.h"
#include "rehearsal/program_board_disk.h"

constexpr const char* kUsage =
    "Usage: xbd-brdmend [--dry-run]\n"
    "\n"
    "Repairs BOARD.XBD in the current directory at once, in place: sets\n"
    "RepairByte (offset 496) to 255 and RepairFlag (offset 497) to 1 in the\n"
    "system record. Nothing else changes. Take a backup first.\n";

constexpr xbd::ProgramUsage kProgram = {"xbd-brdmend", kUsage};

int xbd::RunXbdBrdmend(ProgramRun& run) {
  using namespace xbd;
  Console& console = run.console();
  const bool dryRun = ReadCommandLineWithoutArguments(console, run.argc(), run.argv(), kProgram);
  console.WriteLine();

  BoardDisk& disk = MakeBoardDisk(run, kProgram, dryRun);
  RecordFile board(disk);
  if (board.OpenExisting("BOARD.XBD", kSystemRecord206Size) != code::kOk) {
    TellWhyNotOpened(disk, "BOARD.XBD");
    console.WriteLine("Abort!  Cannot find BOARD.XBD -- run from Main XBD directory, please.");
    EndProgram(console, exit_status::kNotDone);
  }
  // A system record of another version would be patched at the wrong
  // offsets.
  if (const std::string refusal = WrongStageRefusal(
          disk, "BOARD.XBD", kSystemFileSizes, LayoutEra::V206To225,
          {.pre206 = ": run RECAST1 first.", .v226 = ", which this program does not work on."});
      !refusal.empty()) {
    console.WriteLine(refusal);
    EndProgram(console, exit_status::kNotDone);
  }

  SystemRecord206 record;
  Checked(board.Seek(0));
  Checked(board.Read(&record));
  record.RepairByte = 255;
  record.RepairFlag.raw = 1;
  Checked(board.Seek(0));
  Checked(board.Write(&record));
  Checked(board.Close());
  // On disk before the operator is told it is done.
  Checked(SyncFileSystem(disk, "BOARD.XBD"));

  console.WriteLine();
  console.WriteLine("Done!  You may now delete BRDMEND.EXE.");
  console.WriteLine();
  EndProgram(console, exit_status::kDone);
}
