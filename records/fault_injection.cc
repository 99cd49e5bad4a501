#include "records/fault_injection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace xbd {
namespace {

std::int64_t operations = 0;

struct Plan {
  std::int64_t at = 0;
  int code = 0;
};

const Plan& FaultPlan() {
  static const Plan plan = [] {
    Plan p;
    const char* value = std::getenv("XBD_FAIL_AT");
    long long at = 0;
    int failCode = 0;
    if (value && std::sscanf(value, "%lld:%d", &at, &failCode) == 2 && at > 0 && failCode > 0) {
      p.at = at;
      p.code = failCode;
    }
    return p;
  }();
  return plan;
}

}  // namespace

int InjectedFailure() {
  ++operations;
  const Plan& plan = FaultPlan();
  return plan.at == operations ? plan.code : 0;
}

std::int64_t FileOperationCount() { return operations; }

void ReportFileOperationCount() {
  const char* path = std::getenv("XBD_COUNT_OPERATIONS");
  if (path == nullptr || *path == '\0') return;
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::string text = std::to_string(operations) + "\n";
  ssize_t ignored = ::write(fd, text.data(), text.size());
  (void)ignored;
  ::close(fd);
}

}  // namespace xbd
