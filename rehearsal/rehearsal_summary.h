// The summary of a rehearsal (--dry-run): after the program's own output,
// standard error tells what a real run would have left on disk, taken from
// the overlay that kept the run's changes apart from the board.
//
//   each file that would be created, rewritten, renamed or removed, with
//   its layout (by its name and size, as xbd-board-files tells it) and its
//   records before and after, or its bytes when it holds no records;
//   the lines that CONVERT.LOG would gain;
//   for each file system touched, the bytes of those files now and
//   afterwards against the space free there, with a warning when the
//   growth does not fit.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "records/console.h"
#include "records/drive_mappings.h"

namespace xbd {

class OverlayDisk;

// Where the summary goes, a piece at a time: a large board's summary is
// megabytes, which it need not hold all at once.
using Sink = std::function<void(std::string_view)>;
// The board's DOS names resolve through `drives`, the run's.
void WriteRehearsalSummaryTo(OverlayDisk& overlay, const DriveMappings& drives, const Sink& out);

// The summary as text, lines ending in "\n"; names in code page 437.
std::string RehearsalSummary(OverlayDisk& overlay, const DriveMappings& drives = {});

// Writes the summary to the standard error of `console` (in UTF-8 on a
// terminal). The programs' ProgramDisk calls it at the end of a rehearsal.
void WriteRehearsalSummary(OverlayDisk& overlay, const DriveMappings& drives, Console& console);

}  // namespace xbd
