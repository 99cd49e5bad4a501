#include "records/fault_injection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace xbd {
namespace {

// The kind of every operation, kept only when a test asks for the list.
// Never destroyed: the count is written by an exit handler, after the
// destructors of function statics made later than its registration.
std::string& OperationKinds() {
  static std::string* const kinds = new std::string;
  return *kinds;
}

// The path that an environment variable names, or nullptr.
const char* PathIn(const char* variable) {
  const char* path = std::getenv(variable);
  return path != nullptr && *path != '\0' ? path : nullptr;
}

bool Listing() {
  static const bool listing = PathIn("XBD_LIST_OPERATIONS") != nullptr;
  return listing;
}

void WriteText(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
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

namespace fault_counting {

int NotableOperation(FileOperation operation) {
  if (Listing()) OperationKinds() += static_cast<char>(operation);
  const Plan& plan = FaultPlan();
  // Until the planned operation, counting alone will do.
  if (Listing())
    nextNotable = operations + 1;
  else
    nextNotable = plan.at > operations ? plan.at : INT64_MAX;
  return plan.at == operations ? plan.code : 0;
}

}  // namespace fault_counting

std::int64_t FileOperationCount() { return fault_counting::operations; }

void ReportFileOperationCount() {
  if (const char* path = PathIn("XBD_COUNT_OPERATIONS"))
    WriteText(path, std::to_string(fault_counting::operations) + "\n");
  if (const char* path = PathIn("XBD_LIST_OPERATIONS")) WriteText(path, OperationKinds() + "\n");
}

}  // namespace xbd
