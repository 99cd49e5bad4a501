/*
 * Hands the run a summary writer only for a rehearsal, then ties cause reporting to the disk made.
 */
#include "rehearsal/program_board_disk.h"

#include "records/causes.h"
#include "rehearsal/rehearsal_summary.h"

namespace xbd {

BoardDisk& MakeBoardDisk(ProgramRun& run, const ProgramUsage& program, bool dryRun) {
  BoardDisk& disk = run.MakeDisk(dryRun ? &WriteRehearsalSummary : nullptr);
  TellCausesAs(disk, run.console(), program.program);
  return disk;
}

}  // namespace xbd
