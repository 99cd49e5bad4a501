// The command lines of the six programs. What they show and refuse goes
// to the run's console (its screen and its standard error).
//
// The DOS programs passed over whatever they did not know, and some of
// them rewrite the board as soon as they start: a mistyped "--dry-run"
// would be a real run. Here an argument that a program does not know is
// refused before any file is opened, with status 2, one line on standard
// error that names it and says that nothing was changed, and the
// program's usage line.
//
// "--help", "-h", "-?" and "/?" ask every program for its usage text (for
// HASHUSER, whose own help is any argument holding "?", see hashuser.cc),
// and "--version" for its version line; neither touches a file.
//
// "--dry-run" before everything else rehearses a run: the program does
// all it would, but nothing on disk changes (records/fault_injection.h).
#pragma once

#include <string_view>

#include "records/console.h"
#include "records/exit_status.h"

namespace xbd {

struct ProgramUsage {
  std::string_view program;  // "xbd-convert"
  // The usage text; its first line, "Usage: ...", goes with a refusal.
  std::string_view text;
  // Only CONVERT writes CONVERT.LOG: only its help speaks of the log
  // lines that a rehearsal lists.
  bool writesConvertLog = false;
  // The tools that only read (xbd-inspect, xbd-board-files) take no
  // --dry-run, and their help has no paragraph on it.
  bool rehearses = true;
};

// "--help", "-h", "-?" or "/?".
bool IsHelpRequest(std::string_view argument);

// Help and version as the first argument: answered when they are the only
// one, refused when another follows (the operator may have meant
// something else by it). Returns when the first argument is neither.
void AnswerHelpOrVersion(Console& console, int argc, char** argv, const ProgramUsage& usage);

// Writes "<program>: <reason> Nothing was changed." and the usage line on
// standard error and ends the program with status 2.
[[noreturn]] void RefuseCommandLine(Console& console, const ProgramUsage& usage, std::string_view reason);

// An argument after the one that decided what the program does:
// `unexpected argument "x" after "/Y".`, refused.
[[noreturn]] void RefuseArgumentAfter(Console& console, const ProgramUsage& usage, std::string_view decided,
                                      std::string_view extra);

// True when the first argument is "--dry-run", which is then taken off the
// arguments: the program reads the rest as it would without it. A
// "--dry-run" in any later place is refused (RefuseCommandLine).
bool TakeDryRun(Console& console, int& argc, char**& argv, const ProgramUsage& usage);

// The command line of CONVERT, USERMEND and BRDMEND, which take no
// argument of their own: answers a help or version request, refuses any
// other argument, and tells whether the run is a rehearsal.
bool ReadCommandLineWithoutArguments(Console& console, int argc, char** argv, const ProgramUsage& usage);

// The command line of RECAST1 and RECAST2, which run only when their
// switch ("/Y", "/M", either case) comes first. Help and version are
// answered; an argument after the switch is refused.
struct SwitchedCommandLine {
  bool dryRun = false;
  bool switchGiven = false;  // else the program shows its instructions
};
SwitchedCommandLine ReadSwitchedCommandLine(Console& console, int argc, char** argv,
                                            const ProgramUsage& usage, char switchLetter);

// The paragraph on --dry-run of every program's help.
inline constexpr std::string_view kDryRunUsage =
    "With --dry-run as the first argument the program runs as it would, with\n"
    "the same screen, questions and exit status, but changes no file; a\n"
    "summary on standard error then lists the files that a real run would\n"
    "create, rewrite, rename or remove, with their records before and after,\n"
    "and the space they need. Only what depends on the real disk's free\n"
    "space or on other processes cannot be foreseen.\n";
// The same for CONVERT, whose rehearsal also lists the log's new lines.
inline constexpr std::string_view kDryRunUsageWithLog =
    "With --dry-run as the first argument the program runs as it would, with\n"
    "the same screen, questions and exit status, but changes no file; a\n"
    "summary on standard error then lists the files that a real run would\n"
    "create, rewrite, rename or remove, with their records before and after,\n"
    "the lines CONVERT.LOG would gain and the space they need. Only what\n"
    "depends on the real disk's free space or on other processes cannot be\n"
    "foreseen.\n";

// Writes the usage text, and the paragraph on --dry-run for a program
// that rehearses, and ends the program with 0.
[[noreturn]] void ShowUsage(Console& console, const ProgramUsage& usage);

}  // namespace xbd
