#include "records/version.h"

#include "records/console.h"

namespace xbd {

// XBD_VERSION comes from the build, so that it has one source: the project.
std::string_view SuiteVersion() { return XBD_VERSION; }

std::string VersionLine(std::string_view program) {
  std::string line(program);
  line += ' ';
  line += SuiteVersion();
  line += '\n';
  return line;
}

bool AsksForVersion(int argc, char** argv) { return argc >= 2 && std::string_view(argv[1]) == "--version"; }

[[noreturn]] void ShowVersion(Console& console, std::string_view program) {
  console.Write(VersionLine(program));
  EndProgram(console, 0);
}

}  // namespace xbd
