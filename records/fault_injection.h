// The disk of a program run and the fault-injection seam around it.
//
// The program's run makes a ProgramDisk and passes its disk down: the real
// disk inside a BoardDisk (board_disk.h) with the fault plan of the run's
// environment (program_environment.h, read once from the process). With
// XBD_FAIL_AT=N:CODE in the environment, the Nth file operation of the run
// (counting from 1) fails with result code CODE and changes nothing. With
// XBD_COUNT_OPERATIONS=PATH, the program writes the number of file
// operations it made to PATH when it ends, so that a test can sweep N over
// a whole clean run; with XBD_LIST_OPERATIONS=PATH, one letter per
// operation for its kind (see FileOperation), so that the sweep can fail
// each operation with the codes that its kind meets in real life. With
// XBD_SKIP_SYNC set, the syncs are counted but not made
// (records/stable_storage.h). None of these variables is meant for
// operators; without them the seam only counts.
//
// A rehearsal (--dry-run) puts an OverlayDisk (disk/overlay_disk.h) between
// the board disk and the real disk, so that the run changes nothing
// and makes, counts and fails the very operations of a real run; at the
// end it hands the overlay to the summary that the program chose.
#pragma once

#include <memory>
#include <string>

#include "disk/overlay_disk.h"
#include "disk/real_disk.h"
#include "records/board_disk.h"
#include "records/console.h"
#include "records/program_environment.h"

namespace xbd {

// Writes the count where XBD_COUNT_OPERATIONS asks, and the kinds where
// XBD_LIST_OPERATIONS asks, through `disk`: the real one, also when the
// board disk stands on a rehearsal's overlay, which keeps what it is given.
void ReportToEnvironment(const ProgramEnvironment& environment, const BoardDisk& board, Disk& disk);
// The overlay options of a rehearsal whose spill files go on `spill`:
// TMPDIR (unless inside the board) and /tmp, the host's file size limit,
// and out of room an end with status 101 after a line on `console`'s
// standard error.
OverlayDisk::Options RehearsalOptions(Disk& spill, const ProgramEnvironment& environment, Console& console);

class ProgramDisk {
 public:
  // What a rehearsal ends with: the summary of what the overlay kept,
  // written after the program's own output (rehearsal/rehearsal_summary.h;
  // the records library names no layouts, so the program passes it).
  using RehearsalSummary = void (*)(OverlayDisk& overlay, const DriveMappings& drives, Console& console);
  // A real run without a summary, a rehearsal with one; on the host's
  // real disk, or on `base` when it is given (a test that runs programs in
  // its own process over a disk of its own). Its end is shown on
  // `console`, the run's.
  ProgramDisk(const ProgramEnvironment& environment, Console& console, RehearsalSummary summary, Disk* base);
  ProgramDisk(const ProgramDisk&) = delete;
  ProgramDisk& operator=(const ProgramDisk&) = delete;

  BoardDisk& disk() { return board_; }

  // The program's end (ProgramRun::End, once): the pending appends written
  // out, the screen flushed, then the failure report's line when there is
  // one; the count where XBD_COUNT_OPERATIONS asks and the kinds where
  // XBD_LIST_OPERATIONS asks, written to the real disk also in a
  // rehearsal; then a rehearsal's summary, after everything of the screen.
  void End(const std::string& report);

 private:
  const ProgramEnvironment& environment_;  // the run's, which outlives the disk
  Console& console_;                       // the run's too
  RealDisk real_;
  Disk& base_;  // real_, or the disk given
  // A rehearsal's: its spill files on the host's temporary directory, and
  // the overlay over the real disk.
  RealDisk spill_;
  std::unique_ptr<OverlayDisk> overlay_;
  RehearsalSummary summary_;
  BoardDisk board_;
};

}  // namespace xbd
