// HASHUSER, USERMEND and BRDMEND as functions of their run
// (records/program_run.h): main() hands them the process's command line;
// xbd-migrate runs them one after another in its own process.
#pragma once

#include "records/program_run.h"

namespace xbd {

// HASHUSER: replaces every stored password of the user file with its
// hashed form.
int RunXbdHashuser(ProgramRun& run);
// USERMEND: puts the UserExtraBytes of every user into their fixed state.
int RunXbdUsermend(ProgramRun& run);
// BRDMEND: sets RepairByte and RepairFlag in the system record.
int RunXbdBrdmend(ProgramRun& run);

}  // namespace xbd
