#include "records/fault_injection.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <string>

#include "records/console.h"
#include "records/failure.h"
#include "records/program_end.h"
#include "records/record_file.h"

namespace xbd {

namespace {

void WriteText(Disk& disk, const char* path, const std::string& text) {
  FileHandle handle = -1;
  if (disk.Open(path, OpenMode::CreateWriteOnly, &handle, nullptr) != 0) return;
  std::size_t done = 0;
  disk.WriteAt(handle, -1, text.data(), text.size(), &done);
  disk.Close(handle);
}

}  // namespace

void ReportToEnvironment(const ProgramEnvironment& environment, const BoardDisk& board, Disk& disk) {
  if (!environment.countOperationsTo.empty())
    WriteText(disk, environment.countOperationsTo.c_str(), std::to_string(board.operations()) + "\n");
  if (!environment.listOperationsTo.empty())
    WriteText(disk, environment.listOperationsTo.c_str(), board.kinds() + "\n");
}

namespace {

// A rehearsal whose new contents fit neither in a spill file nor in the
// memory allowed ends here, at once and without a summary (the spill files
// have no names to leave), as a full disk ends a run: status 101. The
// pending appends are not written out: they would need the room that is
// not there. A write made while the program unwinds from that end (a file
// closed on the way out) fails as a full disk: one end, one line.
void EndOutOfRoom(Console& console) {
  if (std::uncaught_exceptions() > 0) return;
  console.WriteErrorText(std::string(program_invocation_short_name) +
                         ": --dry-run: no room for the rehearsal's new contents (TMPDIR, /tmp and " +
                         std::to_string(OverlayDisk::Options{}.memoryBound >> 20) +
                         " MiB of memory are full); the rehearsal ends here. Nothing was changed.\n");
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
OverlayDisk::Options RehearsalOptions(Disk& spill, const ProgramEnvironment& environment, Console& console) {
  OverlayDisk::Options options;
  options.spillPlaces.clear();
  const std::string& temporary = environment.temporaryDirectory;
  if (!temporary.empty() && spill.Look(temporary).kind == EntryKind::Directory &&
      spill.MayChangeNamesIn(temporary) == code::kOk &&
      !IsWithin(spill, temporary, spill.CurrentDirectory()) &&
      spill.RealPath(temporary) != spill.RealPath("/tmp"))
    options.spillPlaces.emplace_back(temporary);
  options.spillPlaces.emplace_back("/tmp");
  options.outOfRoom = [&console] { EndOutOfRoom(console); };
  options.fileSizeLimit = RealDisk::FileSizeLimit();
  return options;
}

ProgramDisk::ProgramDisk(const ProgramEnvironment& environment, Console& console, RehearsalSummary summary,
                         Disk* base)
    : environment_(environment),
      console_(console),
      real_(environment.skipSync),
      base_(base != nullptr ? *base : real_),
      spill_(true),
      overlay_(summary != nullptr ? std::make_unique<OverlayDisk>(
                                        base_, spill_, RehearsalOptions(spill_, environment, console))
                                  : nullptr),
      summary_(summary),
      board_(overlay_ ? static_cast<Disk&>(*overlay_) : base_, environment.faults) {
  board_.drives() = environment.drives;
  board_.EndOnBreak(CatchBreaks());
}

void ProgramDisk::End(const std::string& report) {
  // What a program wrote is on disk, also after a failure, as it would be
  // on DOS.
  RecordFile::FlushAll(board_);
  console_.FlushScreen();
  if (!report.empty()) ShowFailureReportLine(console_, report);
  ReportToEnvironment(environment_, board_, base_);
  if (overlay_) {
    // The run is over: what it learnt of the directories makes room for
    // the summary's own look at the board.
    board_.caches().dosNames = DosNameCache{};
    summary_(*overlay_, environment_.drives, console_);
  }
}

}  // namespace xbd
