// The fault-injection seam of the programs: the disk that DefaultDisk()
// gives wraps the real one in a FaultInjectingDisk (disk/
// fault_injecting_disk.h). With XBD_FAIL_AT=N:CODE in the environment, the
// Nth file operation of the run (counting from 1) fails with result code
// CODE and changes nothing. With XBD_COUNT_OPERATIONS=PATH, the program
// writes the number of file operations it made to PATH when it ends, so
// that a test can sweep N over a whole clean run; with
// XBD_LIST_OPERATIONS=PATH, one letter per operation for its kind (see
// FileOperation), so that the sweep can fail each operation with the codes
// that its kind meets in real life. None of these variables is meant for
// operators; without them the seam only counts.
#pragma once

#include <cstdint>

#include "disk/file_operation.h"

namespace xbd {

// TRANSITIONAL (on DefaultDisk()): the operations counted so far.
std::int64_t FileOperationCount();

// Writes the count where XBD_COUNT_OPERATIONS asks, and the kinds where
// XBD_LIST_OPERATIONS asks; called at program end.
void ReportFileOperationCount();

}  // namespace xbd
