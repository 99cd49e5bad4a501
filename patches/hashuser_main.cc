// HASHUSER's process: its function (patches/programs.h) on the process's
// command line, console and disk.
#include "patches/programs.h"
#include "records/program_run.h"

int main(int argc, char** argv) { return xbd::RunProgram(argc, argv, xbd::RunXbdHashuser); }
