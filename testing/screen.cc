/*
 * Recognises the failure report that ends a program's screen, masks the location in such reports
 * so that screens can be compared, and splits or builds other screen text. A report has a fixed
 * size, so its parts are found by offset alone.
 */
#include "testing/screen.h"

#include <cstdio>

#include "testing/board_fixture.h"

namespace xbd::testing {
namespace {

constexpr char kLead[] = "Runtime error ";
// Without the closing null this is 14, which makes a report 32 characters long: 14 + 3 + 4 + 9 +
// 2.
constexpr std::size_t kLeadSize = sizeof kLead - 1;
// "Runtime error " "NNN" " at " "XXXX:XXXX" ".\n"
constexpr std::size_t kReportSize = kLeadSize + 3 + 4 + 9 + 2;

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// "XXXX:XXXX" at `at`.
bool IsLocation(const std::string& text, std::size_t at) {
  if (at + 9 > text.size()) return false;
  for (std::size_t k = 0; k < 9; ++k)
    if (!(k == 4 ? text[at + k] == ':' : IsUpperHex(text[at + k]))) return false;
  return true;
}

}  // namespace

int FailureReportCode(const std::string& screen) {
  if (screen.size() < kReportSize) return -1;
  const std::string line = screen.substr(screen.size() - kReportSize);
  // In the 32 characters the code starts at 14, " at " at 17, the location at 21 and the full stop
  // at 30.
  if (line.compare(0, kLeadSize, kLead) != 0 || line.compare(kLeadSize + 3, 4, " at ") != 0 ||
      line.compare(kReportSize - 2, 2, ".\n") != 0 || !IsLocation(line, kLeadSize + 7))
    return -1;
  int code = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const char c = line[kLeadSize + k];
    if (c < '0' || c > '9') return -1;
    code = code * 10 + (c - '0');
  }
  return code;
}

::testing::AssertionResult EndsWithFailureReport(const std::string& screen, int code) {
  // The first lead-in on the screen must be that of the final report, so an earlier report makes
  // the assertion fail.
  if (FailureReportCode(screen) == code && screen.find(kLead) == screen.size() - kReportSize)
    return ::testing::AssertionSuccess();
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "%s%03d at ", kLead, code);
  return ::testing::AssertionFailure()
         << "no single failure report " << prefix << "at the end of: " << ::testing::PrintToString(screen);
}

std::string MaskedLocation(std::string screen) {
  // Location and mask are both nine characters long, so positions stay valid after a replacement.
  for (std::size_t at = screen.find(kLead); at != std::string::npos; at = screen.find(kLead, at + 1)) {
    const std::size_t location = at + kLeadSize + 3 + 4;  // "NNN at "
    if (location + 10 > screen.size()) break;
    if (screen.compare(at + kLeadSize + 3, 4, " at ") == 0 && IsLocation(screen, location) &&
        screen[location + 9] == '.')
      screen.replace(location, 9, "XXXX:XXXX");
  }
  return screen;
}

std::string Progress(int n) {
  std::string text;
  // For 3 the text is "\r1\r2\r3"; for 0 it is empty.
  for (int i = 1; i <= n; ++i) {
    text += '\r';
    text += std::to_string(i);
  }
  return text;
}

std::vector<std::string> ScreenLines(const std::string& screen) { return SplitLines(screen, "\n"); }

std::vector<std::string> LogLines(const std::string& log) { return SplitLines(log, "\r\n"); }

}  // namespace xbd::testing
