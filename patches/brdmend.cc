// BRDMEND: sets RepairByte to 255 and RepairFlag to 1 in record 0 of
// BOARD.XBD. The record is read and written back whole, so its other 1060
// bytes and any further records stay as they were. A file shorter than one
// record fails at the read and is left untouched.
#include <string>

#include "layouts/stage_by_size.h"
#include "layouts/system_record_206.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/failure.h"
#include "records/program_run.h"
#include "records/record_file.h"
#include "records/stable_storage.h"
#include "records/usage.h"
#include "rehearsal/rehearsal_summary.h"

constexpr const char* kUsage =
    "Usage: xbd-brdmend [--dry-run]\n"
    "\n"
    "Repairs BOARD.XBD in the current directory at once, in place: sets\n"
    "RepairByte (offset 496) to 255 and RepairFlag (offset 497) to 1 in the\n"
    "system record. Nothing else changes. Take a backup first.\n";

constexpr xbd::ProgramUsage kProgram = {"xbd-brdmend", kUsage};

int RunXbdBrdmend(xbd::ProgramRun& run) {
  using namespace xbd;
  const bool dryRun = ReadCommandLineWithoutArguments(run.argc(), run.argv(), kProgram);
  WriteLine();

  BoardDisk& disk = run.MakeDisk(dryRun ? &WriteRehearsalSummary : nullptr);
  TellCausesAs(disk, "xbd-brdmend");
  RecordFile board(disk);
  if (board.OpenExisting("BOARD.XBD", kSystemRecord206Size) != code::kOk) {
    TellWhyNotOpened(disk, "BOARD.XBD");
    WriteLine("Abort!  Cannot find BOARD.XBD -- run from Main XBD directory, please.");
    EndProgram(exit_status::kNotDone);
  }
  // A system record of another version would be patched at the wrong
  // offsets.
  if (const std::string refusal = WrongStageRefusal(
          disk, "BOARD.XBD", kSystemFileSizes, LayoutEra::V206To225,
          {.pre206 = ": run RECAST1 first.", .v226 = ", which this program does not work on."});
      !refusal.empty()) {
    WriteLine(refusal);
    EndProgram(exit_status::kNotDone);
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

  WriteLine();
  WriteLine("Done!  You may now delete BRDMEND.EXE.");
  WriteLine();
  EndProgram(exit_status::kDone);
}

// xbd-migrate links the program's function without its main().
#ifndef XBD_PROGRAM_WITHOUT_MAIN
int main(int argc, char** argv) { return xbd::RunProgram(argc, argv, RunXbdBrdmend); }
#endif
