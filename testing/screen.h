// Test support: what the programs show, read back. The failure report
// "Runtime error NNN at XXXX:XXXX." has one parser here, the screen and
// the log their line splitting, and the progress counter its screen form.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xbd::testing {

// The code of the failure report that ends the screen (its line end
// included), or -1 when the screen does not end with one. The location
// is four and four upper-case hexadecimal digits.
int FailureReportCode(const std::string& screen);

// The screen ends with exactly one failure report, for `code`.
::testing::AssertionResult EndsWithFailureReport(const std::string& screen, int code);

// The screen with the location of every failure report masked, so that a
// test can compare the whole screen: "Runtime error 100 at XXXX:XXXX.".
// A location of another form stays as it is and so fails the comparison.
std::string MaskedLocation(std::string screen);

// The screen form of the progress counter after counts 1..n.
std::string Progress(int n);

// Lines of a screen ("\n") or a CONVERT.LOG ("\r\n"); a last line without
// its end is kept.
std::vector<std::string> ScreenLines(const std::string& screen);
std::vector<std::string> LogLines(const std::string& log);

}  // namespace xbd::testing
