// TRANSITIONAL: the process's disk, for the callers that do not pass one
// yet. Every free function and default-constructed file of the record
// layer that takes no Disk& uses this one; once main() makes the disk and
// passes it down, this accessor goes.
#pragma once

#include "disk/fault_injecting_disk.h"

namespace xbd {

// The real disk (syncs left out under XBD_SKIP_SYNC) inside the fault
// injector with the plan of the environment. Made on first use, never
// destroyed: the exit handlers use it after the destructors of statics.
FaultInjectingDisk& DefaultDisk();

}  // namespace xbd
