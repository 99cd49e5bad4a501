#include "records/fault_injection.h"

#include <cstdlib>

#include "records/console.h"
#include "records/failure.h"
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

// The spill files of a rehearsal go where the host keeps temporary files:
// TMPDIR when it names a directory this process may make names in, else
// /tmp. A TMPDIR that cannot take them would fail the rehearsal's large
// writes where the real run's succeed. Its files are held to the size
// limit that a real run's writes meet.
OverlayDisk::Options RehearsalOptions(Disk& spill) {
  OverlayDisk::Options options;
  const char* temporary = std::getenv("TMPDIR");
  if (temporary != nullptr && *temporary != '\0' && spill.Look(temporary).kind == EntryKind::Directory &&
      spill.MayChangeNamesIn(temporary) == code::kOk)
    options.spillParent = temporary;
  options.fileSizeLimit = RealDisk::FileSizeLimit();
  return options;
}

}  // namespace

ProgramDisk::ProgramDisk(RehearsalSummary summary)
    : real_(SkipSyncAsked()),
      spill_(true),
      overlay_(summary != nullptr
                   ? std::make_unique<OverlayDisk>(real_, spill_, RehearsalOptions(spill_))
                   : nullptr),
      summary_(summary),
      injector_(overlay_ ? static_cast<Disk&>(*overlay_) : real_,
                FaultInjectingDisk::PlanFromEnvironment()) {
  living = this;
  reported = false;
}

ProgramDisk::~ProgramDisk() {
  FlushProgramDisk();
  ReportRunEnd();
  if (living == this) living = nullptr;
}

void ReportRunEnd() {
  if (living == nullptr || reported) return;
  reported = true;
  living->injector_.ReportToEnvironment(living->real_);
  if (living->overlay_) {
    FlushScreen();
    living->summary_(*living->overlay_);
  }
}

void FlushProgramDisk() {
  if (living != nullptr) RecordFile::FlushAll(living->injector_);
}

}  // namespace xbd
