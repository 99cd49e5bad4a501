#include "records/failure.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "records/console.h"
#include "records/program_end.h"

namespace xbd {
namespace {

// A stable 16-bit value for a source file: FNV-1a over its base name, so
// the location does not depend on where the tree was built.
unsigned SegmentOf(std::string_view file) {
  std::size_t slash = file.find_last_of('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::uint32_t hash = 2166136261u;
  for (char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return (hash ^ (hash >> 16)) & 0xFFFF;
}

}  // namespace

std::string FailureReportLine(int code, const SourceLocation& where) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.", code % 1000,
                SegmentOf(where.file_name()), static_cast<unsigned>(where.line()) & 0xFFFF);
  return line;
}

[[noreturn]] void FailureReport(int code, SourceLocation where) {
  // What a program wrote before it failed is on disk, as it would be on
  // DOS; only the files are not closed. RunProgram writes it out and shows
  // the line after everything of the screen.
  throw ProgramEnd{code & 0xFF, FailureReportLine(code, where)};
}

// Through the screen, so that a migration's log keeps it with the rest of
// the program's screen; the line is ASCII, the same bytes either way.
void ShowFailureReportLine(Console& console, const std::string& line) {
  console.WriteLine(line);
  console.FlushScreen();
}

}  // namespace xbd
