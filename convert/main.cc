// CONVERT's process: its function (convert/program.h) on the process's
// command line, console and disk.
#include "convert/program.h"
#include "records/program_run.h"

int main(int argc, char** argv) { return xbd::RunProgram(argc, argv, xbd::RunXbdConvert); }
