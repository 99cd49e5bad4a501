// "--help" and "-h": on Linux people type them by habit, and some programs
// of the suite rewrite the board as soon as they start. Every program
// therefore answers them with a short usage text, touching no file.
//
// "--dry-run" before everything else rehearses a run: the program does
// all it would, but nothing on disk changes (records/fault_injection.h).
#pragma once

#include <string_view>

namespace xbd {

// True when the first argument is "--help" or "-h".
bool AsksForHelp(int argc, char** argv);

// True when the first argument is "--dry-run", which is then taken off the
// arguments: the program reads the rest as it would without it. A
// "--dry-run" in any later place ends the program with 2 and a line that
// says so, before anything is opened.
bool TakeDryRun(int& argc, char**& argv);

// What every program's usage text says of --dry-run, as a paragraph.
inline constexpr std::string_view kDryRunUsage =
    "With --dry-run as the first argument the program runs as it would, with\n"
    "the same screen, questions and exit status, but changes no file; a\n"
    "summary on standard error then lists the files that a real run would\n"
    "create, rewrite, rename or remove, with their records before and after,\n"
    "the lines CONVERT.LOG would gain and the space they need. Only what\n"
    "depends on the real disk's free space or on other processes cannot be\n"
    "foreseen.\n";

// Writes the text (lines separated by "\n") and ends the program with 0.
[[noreturn]] void ShowUsage(std::string_view text);
// The text, then the paragraph on --dry-run.
[[noreturn]] void ShowUsageWithDryRun(std::string_view text);

}  // namespace xbd
