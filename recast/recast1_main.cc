// RECAST1's process: its function (recast/programs.h) on the process's
// command line, console and disk.
#include "recast/programs.h"
#include "records/program_run.h"

int main(int argc, char** argv) { return xbd::RunProgram(argc, argv, xbd::RunRecast1); }
