// "--version": packagers and operators ask every program which release it
// is. The answer is one line, "<program> <version>", and like --help it
// touches no file, even in a board's main directory.
#pragma once

#include <string>
#include <string_view>

#include "records/console.h"

namespace xbd {

// The release of the suite, the same for every program.
std::string_view SuiteVersion();

// "xbd-convert 1.0.0" and a line end.
std::string VersionLine(std::string_view program);

// True when the first argument is "--version".
bool AsksForVersion(int argc, char** argv);

// Writes the version line of `program` and ends the program with 0.
[[noreturn]] void ShowVersion(Console& console, std::string_view program);

}  // namespace xbd
