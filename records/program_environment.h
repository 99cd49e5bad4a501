// What a program run takes from its process's environment, read once when
// the run begins (RunProgram, RunTool), so that nothing below asks the
// process for it: the fault plan and the reports that the suite's sweeps
// ask for (fault_injection.h), whether syncs are made, and where a
// rehearsal spills, the drive mappings (XBD_DRIVE_X).
#pragma once

#include <string>

#include "records/board_disk.h"
#include "records/drive_mappings.h"

namespace xbd {

struct ProgramEnvironment {
  // XBD_FAIL_AT=N:CODE, and XBD_LIST_OPERATIONS set.
  BoardDisk::FaultPlan faults;
  // XBD_COUNT_OPERATIONS and XBD_LIST_OPERATIONS: where the count and the
  // kinds of the file operations go at the end of a run; "" for nowhere.
  std::string countOperationsTo;
  std::string listOperationsTo;
  // XBD_SKIP_SYNC set (records/stable_storage.h).
  bool skipSync = false;
  // TMPDIR, "" when unset.
  std::string temporaryDirectory;
  // Each XBD_DRIVE_X that is set and not empty.
  DriveMappings drives;

  static ProgramEnvironment OfProcess();
};

}  // namespace xbd
