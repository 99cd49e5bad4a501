#include "records/usage.h"

#include "records/console.h"

namespace xbd {

bool AsksForHelp(int argc, char** argv) {
  if (argc < 2) return false;
  std::string_view first = argv[1];
  return first == "--help" || first == "-h";
}

bool TakeDryRun(int& argc, char**& argv) {
  // A rehearsal asked for in another place would be a real run, which the
  // operator did not want: refused before anything is opened.
  for (int i = 2; i < argc; ++i)
    if (std::string_view(argv[i]) == "--dry-run") {
      WriteLine("--dry-run must be the first argument. Nothing was changed.");
      EndProgram(2);
    }
  if (argc < 2 || std::string_view(argv[1]) != "--dry-run") return false;
  // The program's name moves up into the place of the flag.
  argv[1] = argv[0];
  ++argv;
  --argc;
  return true;
}

[[noreturn]] void ShowUsage(std::string_view text) {
  Write(text);
  if (!text.empty() && text.back() != '\n') WriteLine();
  EndProgram(0);
}

[[noreturn]] void ShowUsageWithDryRun(std::string_view text) {
  Write(text);
  if (!text.empty() && text.back() != '\n') WriteLine();
  WriteLine();
  ShowUsage(kDryRunUsage);
}

}  // namespace xbd
