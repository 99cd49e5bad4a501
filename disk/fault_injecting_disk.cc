/*
 * Fails one chosen operation by its number and can record the kind of each operation begun. The
 * plan is read from the environment, Notable acts on it when Begin's count reaches nextNotable_,
 * and ReportToEnvironment writes the totals to the files that the environment names.
 */
#include "disk/fault_injecting_disk.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace xbd {
namespace {

// The path that an environment variable names, or nullptr.
const char* PathIn(const char* variable) {
  const char* path = std::getenv(variable);
  return path != nullptr && *path != '\0' ? path : nullptr;
}

void WriteText(Disk& disk, const char* path, const std::string& text) {
  FileHandle handle = -1;
  if (disk.Open(path, OpenMode::CreateWriteOnly, &handle, nullptr) != 0) return;
  std::size_t done = 0;
  disk.WriteAt(handle, -1, text.data(), text.size(), &done);
  disk.Close(handle);
}

}  // namespace

FaultInjectingDisk::Plan FaultInjectingDisk::PlanFromEnvironment() {
  Plan plan;
  const char* value = std::getenv("XBD_FAIL_AT");
  long long at = 0;
  int failCode = 0;
  // Both numbers must be there and positive, as in "5:101"; otherwise the plan keeps its defaults.
  if (value && std::sscanf(value, "%lld:%d", &at, &failCode) == 2 && at > 0 && failCode > 0) {
    plan.failAt = at;
    plan.code = failCode;
  }
  plan.listKinds = PathIn("XBD_LIST_OPERATIONS") != nullptr;
  return plan;
}

int FaultInjectingDisk::Notable(FileOperation operation) {
  // Begin has already counted this operation, so the first one is number 1. With failAt 5 and no
  // listing, operation 1 sets the next stop to 5, operations 2 to 4 pass inline, and 5 returns the
  // code.
  const std::int64_t at = operations();
  if (plan_.listKinds) kinds_ += static_cast<char>(operation);
  if (plan_.listKinds)
    nextNotable_ = at + 1;
  else
    nextNotable_ = plan_.failAt > at ? plan_.failAt : INT64_MAX;
  return at == plan_.failAt ? plan_.code : 0;
}

void FaultInjectingDisk::ReportToEnvironment(Disk& disk) {
  if (const char* path = PathIn("XBD_COUNT_OPERATIONS"))
    WriteText(disk, path, std::to_string(operations()) + "\n");
  if (const char* path = PathIn("XBD_LIST_OPERATIONS")) WriteText(disk, path, kinds_ + "\n");
}

}  // namespace xbd
