#include "records/usage.h"

#include <string>

#include "records/console.h"
#include "records/version.h"

namespace xbd {
namespace {

std::string_view UsageLine(const ProgramUsage& usage) { return usage.text.substr(0, usage.text.find('\n')); }

// The argument as the operator typed it, quoted so that an empty one or
// one with blanks shows where it starts and ends.
// Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) of
// the overlap of "\"" + std::string(...).
std::string Quoted(std::string_view argument) {
  std::string quoted;
  quoted.reserve(argument.size() + 2);
  quoted += '"';
  quoted += argument;
  quoted += '"';
  return quoted;
}

}  // namespace

[[noreturn]] void RefuseArgumentAfter(Console& console, const ProgramUsage& usage, std::string_view decided,
                                      std::string_view extra) {
  RefuseCommandLine(console, usage,
                    "unexpected argument " + Quoted(extra) + " after " + Quoted(decided) + ".");
}

bool IsHelpRequest(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "-?" || argument == "/?";
}

void AnswerHelpOrVersion(Console& console, int argc, char** argv, const ProgramUsage& usage) {
  if (argc < 2) return;
  const std::string_view first = argv[1];
  if (!IsHelpRequest(first) && first != "--version") return;
  if (argc > 2) RefuseArgumentAfter(console, usage, first, argv[2]);
  if (first == "--version") ShowVersion(console, usage.program);
  ShowUsage(console, usage);
}

[[noreturn]] void RefuseCommandLine(Console& console, const ProgramUsage& usage, std::string_view reason) {
  // Whatever the screen holds comes first, then the refusal.
  const std::string text = std::string(usage.program) + ": " + std::string(reason) +
                           " Nothing was changed.\n" + std::string(UsageLine(usage)) + "\n";
  console.WriteErrorText(text);
  EndProgram(console, exit_status::kCommandLineRefused);
}

bool TakeDryRun(Console& console, int& argc, char**& argv, const ProgramUsage& usage) {
  // A rehearsal asked for in another place would be a real run, which the
  // operator did not want: refused before anything is opened.
  for (int i = 2; i < argc; ++i)
    if (std::string_view(argv[i]) == "--dry-run")
      RefuseCommandLine(console, usage, "--dry-run must be the first argument.");
  if (argc < 2 || std::string_view(argv[1]) != "--dry-run") return false;
  // The program's name moves up into the place of the flag.
  argv[1] = argv[0];
  ++argv;
  --argc;
  return true;
}

bool ReadCommandLineWithoutArguments(Console& console, int argc, char** argv, const ProgramUsage& usage) {
  const bool dryRun = TakeDryRun(console, argc, argv, usage);
  AnswerHelpOrVersion(console, argc, argv, usage);
  if (argc > 1) RefuseCommandLine(console, usage, "unknown argument " + Quoted(argv[1]) + ".");
  return dryRun;
}

SwitchedCommandLine ReadSwitchedCommandLine(Console& console, int argc, char** argv,
                                            const ProgramUsage& usage, char switchLetter) {
  SwitchedCommandLine line;
  line.dryRun = TakeDryRun(console, argc, argv, usage);
  AnswerHelpOrVersion(console, argc, argv, usage);
  if (argc < 2) return line;
  const std::string_view first = argv[1];
  const char lower = static_cast<char>(switchLetter - 'A' + 'a');
  line.switchGiven = first.size() == 2 && first[0] == '/' && (first[1] == switchLetter || first[1] == lower);
  // The DOS program read only its first argument: "/Y --help" would be a
  // real run that the operator did not ask for. Without the switch the
  // instructions are shown and nothing runs, whatever follows.
  if (line.switchGiven && argc > 2) RefuseArgumentAfter(console, usage, first, argv[2]);
  return line;
}

[[noreturn]] void ShowUsage(Console& console, const ProgramUsage& usage) {
  console.Write(usage.text);
  if (!usage.text.empty() && usage.text.back() != '\n') console.WriteLine();
  if (usage.rehearses) {
    console.WriteLine();
    console.Write(usage.writesConvertLog ? kDryRunUsageWithLog : kDryRunUsage);
  }
  EndProgram(console, exit_status::kDone);
}

}  // namespace xbd
