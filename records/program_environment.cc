#include "records/program_environment.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace xbd {
namespace {

// The value of an environment variable, "" when it is unset.
std::string ValueOf(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr ? value : "";
}

}  // namespace

ProgramEnvironment ProgramEnvironment::OfProcess() {
  ProgramEnvironment environment;
  const std::string failAt = ValueOf("XBD_FAIL_AT");
  long long at = 0;
  int failCode = 0;
  if (std::sscanf(failAt.c_str(), "%lld:%d", &at, &failCode) == 2 && at > 0 && failCode > 0) {
    environment.faults.failAt = at;
    environment.faults.code = failCode;
  }
  environment.countOperationsTo = ValueOf("XBD_COUNT_OPERATIONS");
  environment.listOperationsTo = ValueOf("XBD_LIST_OPERATIONS");
  environment.faults.listKinds = !environment.listOperationsTo.empty();
  environment.skipSync = !ValueOf("XBD_SKIP_SYNC").empty();
  environment.temporaryDirectory = ValueOf("TMPDIR");
  // Every XBD_DRIVE_ with one character after it, as a lookup of that
  // variable by the letter of a DOS name would find it.
  constexpr std::string_view kDrive = "XBD_DRIVE_";
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    if (!variable.starts_with(kDrive) || variable.size() < kDrive.size() + 2 ||
        variable[kDrive.size() + 1] != '=')
      continue;
    const char letter = variable[kDrive.size()];
    if (letter >= 'a' && letter <= 'z') continue;  // a name's letter is looked up upper-cased
    environment.drives.Map(letter, std::string(variable.substr(kDrive.size() + 2)));
  }
  return environment;
}

}  // namespace xbd
