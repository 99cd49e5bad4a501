// CONVERT's run from the warning screen to the closing screen, on the
// run's disk and console.
#pragma once

#include "records/board_disk.h"
#include "records/console.h"

namespace xbd::convert {

// Returns the exit status: 0 when the operator stops at the question or
// the run logged no error, 1 outside a version 2.25 main directory,
// otherwise the error count.
int RunConvert(BoardDisk& disk, Console& console);

}  // namespace xbd::convert
