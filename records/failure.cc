#include "records/failure.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "records/console.h"
#include "records/fault_injection.h"
#include "records/record_file.h"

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

FailureHandler failureHandler = nullptr;

}  // namespace

void SetFailureHandlerForTesting(FailureHandler handler) { failureHandler = handler; }

std::string FailureReportLine(int code, const SourceLocation& where) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.", code % 1000,
                SegmentOf(where.file_name()), static_cast<unsigned>(where.line()) & 0xFFFF);
  return line;
}

[[noreturn]] void FailureReport(int code, SourceLocation where) {
  if (failureHandler != nullptr) failureHandler(code);
  // What a program wrote before it failed is on disk, as it would be on
  // DOS; only the files are not closed.
  FlushProgramDisk();
  FlushScreen();
  std::string line = FailureReportLine(code, where) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  ReportRunEnd();
  ::_exit(code & 0xFF);
}

}  // namespace xbd
