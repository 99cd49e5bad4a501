#include "records/fault_injection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace xbd {
namespace {

std::int64_t operations = 0;

// The kind of every operation, kept only when a test asks for the count.
// Never destroyed: the count is written by an exit handler, after the
// destructors of function statics made later than its registration.
std::string& OperationKinds() {
  static std::string* const kinds = new std::string;
  return *kinds;
}

bool Counting() {
  static const bool counting = [] {
    const char* path = std::getenv("XBD_COUNT_OPERATIONS");
    return path != nullptr && *path != '\0';
  }();
  return counting;
}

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

int InjectedFailure(FileOperation operation) {
  ++operations;
  if (Counting()) OperationKinds() += static_cast<char>(operation);
  const Plan& plan = FaultPlan();
  return plan.at == operations ? plan.code : 0;
}

std::int64_t FileOperationCount() { return operations; }

void ReportFileOperationCount() {
  const char* path = std::getenv("XBD_COUNT_OPERATIONS");
  if (path == nullptr || *path == '\0') return;
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::string text = std::to_string(operations) + "\n" + OperationKinds() + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

}  // namespace xbd
