#include "records/fault_injection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "records/console.h"
#include "records/failure.h"
#include "records/program_end.h"
#include "records/record_file.h"

namespace xbd {
namespace {

// The path that an environment variable names, or nullptr.
const char* PathIn(const char* variable) {
  const char* path = std::getenv(variable);
  return path != nullptr && *path != '\0' ? path : nullptr;
}

}  // namespace

BoardDisk::FaultPlan PlanFromEnvironment() {
  BoardDisk::FaultPlan plan;
  const char* value = std::getenv("XBD_FAIL_AT");
  long long at = 0;
  int failCode = 0;
  if (value && std::sscanf(value, "%lld:%d", &at, &failCode) == 2 && at > 0 && failCode > 0) {
    plan.failAt = at;
    plan.code = failCode;
  }
  plan.listKinds = PathIn("XBD_LIST_OPERATIONS") != nullptr;
  return plan;
}

namespace {

void WriteText(Disk& disk, const char* path, const std::string& text) {
  FileHandle handle = -1;
  if (disk.Open(path, OpenMode::CreateWriteOnly, &handle, nullptr) != 0) return;
  std::size_t done = 0;
  disk.WriteAt(handle, -1, text.data(), text.size(), &done);
  disk.Close(handle);
}

}  // namespace

void ReportToEnvironment(const BoardDisk& board, Disk& disk) {
  if (const char* path = PathIn("XBD_COUNT_OPERATIONS"))
    WriteText(disk, path, std::to_string(board.operations()) + "\n");
  if (const char* path = PathIn("XBD_LIST_OPERATIONS")) WriteText(disk, path, board.kinds() + "\n");
}

bool SkipSyncAsked() {
  const char* skip = std::getenv("XBD_SKIP_SYNC");
  return skip != nullptr && *skip != '\0';
}

namespace {

// A rehearsal whose new contents fit neither in a spill file nor in the
// memory allowed ends here, at once and without a summary (the spill files
// have no names to leave), as a full disk ends a run: status 101. The
// pending appends are not written out: they would need the room that is
// not there. A write made while the program unwinds from that end (a file
// closed on the way out) fails as a full disk: one end, one line.
void EndOutOfRoom() {
  if (std::uncaught_exceptions() > 0) return;
  FlushScreen();
  std::fprintf(stderr,
               "%s: --dry-run: no room for the rehearsal's new contents (TMPDIR, /tmp and %zu MiB "
               "of memory are full); the rehearsal ends here. Nothing was changed.\n",
               program_invocation_short_name, OverlayDisk::Options{}.memoryBound >> 20);
  std::fflush(stderr);
  throw ProgramEnd{code::kDiskFull, "", true};
}

// Whether `path` is `directory` or lies below it, both without links.
bool IsWithin(Disk& disk, const std::string& path, const std::string& directory) {
  const std::string real = disk.RealPath(path), within = disk.RealPath(directory);
  if (real.empty() || within.empty()) return false;
  return real == within || within == "/" || real.starts_with(within + "/");
}

}  // namespace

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

ProgramDisk::ProgramDisk(RehearsalSummary summary, Disk* base)
    : real_(SkipSyncAsked()),
      base_(base != nullptr ? *base : real_),
      spill_(true),
      overlay_(summary != nullptr
                   ? std::make_unique<OverlayDisk>(base_, spill_, RehearsalOptions(spill_))
                   : nullptr),
      summary_(summary),
      board_(overlay_ ? static_cast<Disk&>(*overlay_) : base_, PlanFromEnvironment()) {
  board_.EndOnBreak(CatchBreaks());
}

void ProgramDisk::End(const std::string& report) {
  // What a program wrote is on disk, also after a failure, as it would be
  // on DOS.
  RecordFile::FlushAll(board_);
  FlushScreen();
  if (!report.empty()) ShowFailureReportLine(report);
  ReportToEnvironment(board_, base_);
  if (overlay_) {
    // The run is over: what it learnt of the directories makes room for
    // the summary's own look at the board.
    board_.caches().dosNames = DosNameCache{};
    summary_(*overlay_);
  }
}

}  // namespace xbd
