#include "records/fault_injection.h"

#include <cstdlib>

#include "records/record_file.h"

namespace xbd {
namespace {

bool SkipSyncAsked() {
  const char* skip = std::getenv("XBD_SKIP_SYNC");
  return skip != nullptr && *skip != '\0';
}

// The living ProgramDisk, for the program's end only: exit handlers and the
// failure report take no arguments.
ProgramDisk* living = nullptr;
bool reported = false;

}  // namespace

ProgramDisk::ProgramDisk()
    : real_(SkipSyncAsked()), injector_(real_, FaultInjectingDisk::PlanFromEnvironment()) {
  living = this;
  reported = false;
}

ProgramDisk::~ProgramDisk() {
  FlushProgramDisk();
  ReportFileOperationCount();
  if (living == this) living = nullptr;
}

void ReportFileOperationCount() {
  if (living == nullptr || reported) return;
  reported = true;
  living->injector_.ReportToEnvironment();
}

void FlushProgramDisk() {
  if (living != nullptr) RecordFile::FlushAll(living->injector_);
}

}  // namespace xbd
