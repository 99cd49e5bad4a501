// "--help" and "-h": on Linux people type them by habit, and some programs
// of the suite rewrite the board as soon as they start. Every program
// therefore answers them with a short usage text, touching no file.
#pragma once

#include <string_view>

namespace xbd {

// True when the first argument is "--help" or "-h".
bool AsksForHelp(int argc, char** argv);

// Writes the text (lines separated by "\n") and ends the program with 0.
[[noreturn]] void ShowUsage(std::string_view text);

}  // namespace xbd
