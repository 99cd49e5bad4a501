// CONVERT as a function of its run (records/program_run.h): main() hands
// it the process's command line; xbd-migrate runs it in its own process
// after the programs before it.
#pragma once

#include "records/program_run.h"

namespace xbd {

// CONVERT: converts the data files of a version 2.25 board to version 2.26.
int RunXbdConvert(ProgramRun& run);

}  // namespace xbd
