// How a program ends from anywhere inside it: EndProgram, the failure
// report, the help, the version and the refusals of the command line throw
// a ProgramEnd, which only RunProgram (program_run.h) catches. So every
// ending returns to the program's own function, and main() exits with the
// status it gives. Nothing else of the programs throws or catches.
#pragma once

#include <string>

namespace xbd {

struct ProgramEnd {
  int status = 0;
  // The failure report's line, without its line end; "" for every other
  // ending.
  std::string report;
  // The program ends where it is, as a process ended at once would: it
  // shows nothing more and writes no pending append out, nor the counts
  // and the summary of its end (a break request, a rehearsal out of room).
  bool atOnce = false;
};

}  // namespace xbd
