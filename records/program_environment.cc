#include "records/program_environment.h"

#include <cstdio>
#include <cstdlib>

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
  return environment;
}

}  // namespace xbd
