#include "records/stable_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>

#include "records/dos_path.h"
#include "records/failure.h"
#include "records/fault_injection.h"
#include "records/record_file.h"

namespace xbd {
namespace {

// The host directory that holds a DOS name, or a code.
HostPath DirectoryOf(std::string_view dosName) {
  std::string directory, last;
  SplitDosName(dosName, &directory, &last);
  return ResolveDosPath(directory.empty() ? "." : directory);
}

}  // namespace

bool SkippingSync() {
  const char* skip = std::getenv("XBD_SKIP_SYNC");
  return skip != nullptr && *skip != '\0';
}

int SyncFileSystem(std::string_view dosName) {
  if (int injected = InjectedFailure(FileOperation::Sync)) return injected;
  RecordFile::FlushAll();
  HostPath directory = DirectoryOf(dosName);
  if (directory.code) return directory.code;
  if (SkippingSync()) return code::kOk;
  int fd = ::open(directory.path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return hostfile::CodeForOpenError(errno);
  int result = ::syncfs(fd) == 0 ? code::kOk : code::kDiskFull;
  ::close(fd);
  return result;
}

std::vector<std::string> OnePerFileSystem(const std::vector<std::string>& dosNames) {
  std::vector<std::string> chosen;
  std::set<dev_t> devices;
  for (const std::string& name : dosNames) {
    HostPath directory = DirectoryOf(name);
    struct stat st;
    if (directory.code != 0 || ::stat(directory.path.c_str(), &st) != 0 ||
        devices.insert(st.st_dev).second)
      chosen.push_back(name);
  }
  return chosen;
}

}  // namespace xbd
