#include "records/usage.h"

#include "records/console.h"

namespace xbd {

bool AsksForHelp(int argc, char** argv) {
  if (argc < 2) return false;
  std::string_view first = argv[1];
  return first == "--help" || first == "-h";
}

[[noreturn]] void ShowUsage(std::string_view text) {
  Write(text);
  if (!text.empty() && text.back() != '\n') WriteLine();
  EndProgram(0);
}

}  // namespace xbd
