#include "records/fault_injection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// A rehearsal whose new contents fit neither in a spill file nor in the
// memory allowed ends here, at once and without a summary (the spill files
// have no names to leave), as a full disk ends a run: status 101.
[[noreturn]] void EndOutOfRoom() {
  FlushScreen();
  std::fprintf(stderr,
               "%s: --dry-run: no room for the rehearsal's new contents (TMPDIR, /tmp and %zu MiB "
               "of memory are full); the rehearsal ends here. Nothing was changed.\n",
               program_invocation_short_name, OverlayDisk::Options{}.memoryBound >> 20);
  std::fflush(stderr);
  std::_Exit(code::kDiskFull);
}

// Whether `path` is `directory` or lies below it, both without links.
bool IsWithin(Disk& disk, const std::string& path, const std::string& directory) {
  const std::string real = disk.RealPath(path), within = disk.RealPath(directory);
  if (real.empty() || within.empty()) return false;
  return real == within || within == "/" || real.starts_with(within + "/");
}

// The spill files of a rehearsal go where the host keeps temporary files:
// TMPDIR when it names a directory this process may make names in, and
// /tmp, in that order (the overlay moves on when one cannot take them). A
// TMPDIR inside the board (the main directory) is passed over: a rehearsal
// writes nothing into the board, and the room there is what the real run
// will need. Its files are held to the size limit that a real run's writes
// meet.
OverlayDisk::Options RehearsalOptions(Disk& spill) {
  OverlayDisk::Options options;
  options.spillPlaces.clear();
  const char* temporary = std::getenv("TMPDIR");
  if (temporary != nullptr && *temporary != '\0' && spill.Look(temporary).kind == EntryKind::Directory &&
      spill.MayChangeNamesIn(temporary) == code::kOk && !IsWithin(spill, temporary, spill.CurrentDirectory()) &&
      spill.RealPath(temporary) != spill.RealPath("/tmp"))
    options.spillPlaces.emplace_back(temporary);
  options.spillPlaces.emplace_back("/tmp");
  options.outOfRoom = EndOutOfRoom;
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
    // The run is over: what it learnt of the directories makes room for
    // the summary's own look at the board.
    living->injector_.caches().dosNames = DosNameCache{};
    living->summary_(*living->overlay_);
  }
}

void FlushProgramDisk() {
  if (living != nullptr) RecordFile::FlushAll(living->injector_);
}

}  // namespace xbd
