// A seam for the fault-injection tests: with XBD_FAIL_AT=N:CODE in the
// environment, the Nth file operation of the run (counting from 1) fails
// with result code CODE and changes nothing. With XBD_COUNT_OPERATIONS=PATH,
// the program writes the number of file operations it made to PATH when it
// ends, so that a test can sweep N over a whole clean run; with
// XBD_LIST_OPERATIONS=PATH, one letter per operation for its kind (see
// FileOperation), so that the sweep can fail each operation with the codes
// that its kind meets in real life. None of these variables is meant for
// operators; without them the seam does nothing.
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
  Sync = 'y',    // to stable storage: a file system, or a copied file
};

namespace fault_counting {
// The operations counted so far, and the count at which an operation needs
// more than counting: the planned failure, each operation while the kinds
// are listed, and the first one, which reads the environment.
inline std::int64_t operations = 0;
inline std::int64_t nextNotable = 1;
int NotableOperation(FileOperation operation);
}  // namespace fault_counting

// Counts one file operation; returns 0, or the code it must fail with.
// Inline, since a conversion makes millions of them and nearly every one
// only counts.
inline int InjectedFailure(FileOperation operation) {
  if (++fault_counting::operations < fault_counting::nextNotable) return 0;
  return fault_counting::NotableOperation(operation);
}

std::int64_t FileOperationCount();

// Writes the count where XBD_COUNT_OPERATIONS asks, and the kinds where
// XBD_LIST_OPERATIONS asks; called at program end.
void ReportFileOperationCount();

}  // namespace xbd
