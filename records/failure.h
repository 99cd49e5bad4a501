// The failure report: the one way a program stops on a failed checked
// operation. It flushes the screen, writes
//   "Runtime error " + code in three digits + " at " + XXXX:XXXX + "."
// to standard output and ends the program with the code as exit status.
// The location names the call site: a hash of its source file and its line,
// so it is the same from run to run and differs between call sites.
#pragma once

#include <string>

#include "disk/result_codes.h"
#include "records/source_location.h"

namespace xbd {

// "Runtime error 002 at 1F3A:0042." for the given code and call site.
std::string FailureReportLine(int code, const SourceLocation& where);

// A seam for fuzz targets, which call the range-checked record builders
// directly and must survive a value that would end a program: the handler
// takes over every failure report. It must not return (it throws, or jumps
// back into the target); one that does falls through to the report. Null
// restores the report. Programs never install one.
using FailureHandler = void (*)(int code);
void SetFailureHandlerForTesting(FailureHandler handler);

[[noreturn]] void FailureReport(int code,
                                SourceLocation where = SourceLocation::current());

// A checked use of an operation: a non-zero result ends the program with
// the failure report naming the caller. Reads plainly at the call site:
//   Checked(board.Close());
inline void Checked(int result, SourceLocation where = SourceLocation::current()) {
  if (result != code::kOk) FailureReport(result, where);
}

// An ignored use, for the operations whose result a program discards on
// purpose. Spelling it out keeps each call site honest about its choice.
inline void Ignored(int /*result*/) {}

}  // namespace xbd
