// A seam for the fault-injection tests: with XBD_FAIL_AT=N:CODE in the
// environment, the Nth file operation of the run (counting from 1) fails
// with result code CODE and changes nothing. With XBD_COUNT_OPERATIONS=PATH,
// the program writes the number of file operations it made to PATH when it
// ends, and on a second line one letter per operation for its kind (see
// FileOperation), so that a test can sweep N over a whole clean run and
// fail each operation with the codes that its kind meets in real life.
// Neither variable is meant for operators; without them the seam does
// nothing.
#pragma once

#include <cstdint>

namespace xbd {

enum class FileOperation : char {
  Open = 'o',    // an existing file, as a record or text file
  Create = 'c',  // a new or emptied file
  Count = 'n',
  Seek = 's',
  Read = 'r',
  Write = 'w',
  Close = 'x',
  Rename = 'm',
  Delete = 'd',
  Copy = 'p',
};

// Counts one file operation; returns 0, or the code it must fail with.
int InjectedFailure(FileOperation operation);

std::int64_t FileOperationCount();

// Writes the count where XBD_COUNT_OPERATIONS asks; called at program end.
void ReportFileOperationCount();

}  // namespace xbd
