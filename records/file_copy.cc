#include "records/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "records/dos_path.h"
#include "records/failure.h"
#include "records/fault_injection.h"
#include "records/record_file.h"
#include "records/stable_storage.h"

namespace xbd::hostfile {
namespace {

// Writes the whole buffer; 0 or the DOS code of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = ::write(fd, data + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return CodeForWriteError(errno);
    if (put == 0) return code::kDiskFull;
    done += static_cast<std::size_t>(put);
  }
  return code::kOk;
}

// Copies the open source into the open target; 0 or a DOS code.
int CopyContents(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return code::kAccessDenied;
    if (got == 0) return code::kOk;
    if (int result = WriteAll(to, buffer, static_cast<std::size_t>(got))) return result;
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

int CopyFile(std::string_view fromDosName, std::string_view toDosName) {
  if (int injected = InjectedFailure(FileOperation::Copy)) return injected;
  if (fromDosName.empty()) return code::kFileNotFound;
  HostPath from = ResolveDosPath(fromDosName);
  if (from.code) return from.code;
  if (!from.exists || IsDirectory(from.path)) return code::kFileNotFound;
  if (toDosName.empty()) return code::kPathNotFound;
  HostPath to = ResolveDosPath(toDosName);
  if (to.code) return to.code;
  if (to.exists && (IsDirectory(to.path) || IsSpecialFile(to.path) || IsReadOnly(to.path) ||
                    SameFile(from.path, to.path)))
    return code::kAccessDenied;

  // Neither open waits: a FIFO at either end is code 5.
  int source = -1;
  if (int opened = OpenRegularFile(from.path, O_RDONLY, &source, nullptr)) return opened;
  int target = -1;
  if (int opened = OpenRegularFile(to.path, O_WRONLY | O_CREAT | O_TRUNC, &target, nullptr)) {
    ::close(source);
    return opened;
  }
  if (!to.exists) NoteCreated(to.path);
  int result = CopyContents(source, target);
  // The copy is on disk before it counts as made: the caller may delete
  // the source next.
  if (result == code::kOk) {
    if (int injected = InjectedFailure(FileOperation::Sync))
      result = injected;
    else if (!SkippingSync() && ::fsync(target) != 0)
      result = CodeForWriteError(errno);
  }
  ::close(source);
  if (::close(target) != 0 && errno != EINTR && result == code::kOk)
    result = CodeForWriteError(errno);
  if (result != code::kOk && ::unlink(to.path.c_str()) == 0) NoteRemoved(to.path);
  return result;
}

}  // namespace xbd::hostfile
