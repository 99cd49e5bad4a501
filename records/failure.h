// The failure report: the one way a program stops on a failed checked
// operation. After the screen it writes
//   "Runtime error " + code in three digits + " at " + XXXX:XXXX + "."
// to standard output and ends the program with the code as exit status.
// The location names the call site: a hash of its source file and its line,
// so it is the same from run to run and differs between call sites.
#pragma once

#include <string>

#include "disk/result_codes.h"
#include "records/source_location.h"

namespace xbd {

class Console;

// "Runtime error 002 at 1F3A:0042." for the given code and call site.
std::string FailureReportLine(int code, const SourceLocation& where);

// Ends the program with the failure report (a ProgramEnd, program_end.h):
// its line is shown after the screen and the pending appends written out,
// and the code is the exit status. A fuzz target that calls a
// range-checked record builder directly catches the ProgramEnd.
[[noreturn]] void FailureReport(int code, SourceLocation where = SourceLocation::current());

// Writes the failure report's line, with its line end, to the screen.
void ShowFailureReportLine(Console& console, const std::string& line);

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
