// The board disk of a program run, made once its command line is read:
// with --dry-run a rehearsal's, which the run's end closes with its
// summary; and the causes of names that do not open are told under the
// program's name from then on. Every program starts its work with it.
#pragma once

#include "records/board_disk.h"
#include "records/program_run.h"
#include "records/usage.h"

namespace xbd {

BoardDisk& MakeBoardDisk(ProgramRun& run, const ProgramUsage& program, bool dryRun);

}  // namespace xbd
