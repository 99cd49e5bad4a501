// xbd-inspect's work once its command line is read: the records of one
// file in text or JSON, or two files side by side.
#pragma once

#include <ostream>

#include "inspect/command_line.h"
#include "records/board_disk.h"

namespace xbd::inspect {

// Shows what the request asks for on `out`, troubles on `err`; gives the
// exit status: 0 shown, 1 a file missing or unreadable or a record asked
// for that it does not hold, 2 no layout for a file.
int RunInspect(BoardDisk& disk, const Request& request, std::ostream& out, std::ostream& err);

}  // namespace xbd::inspect
