// RECAST1 and RECAST2 as functions of their run (records/program_run.h):
// main() hands them the process's command line; a test may run them one
// after the other in one process over one disk.
#pragma once

#include "records/program_run.h"

namespace xbd {

// RECAST1: lifts BOARD.XBD and USER.XBD to the 2.06 layouts.
int RunRecast1(ProgramRun& run);
// RECAST2: rewrites the message text file of every message area.
int RunRecast2(ProgramRun& run);

}  // namespace xbd
