#include "records/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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

// Reads up to `size` bytes, fewer only at the end of the file; the count,
// or -1 on a failure.
ssize_t ReadFully(int fd, char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::read(fd, data + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

// Compares two open files from their current positions to their ends.
int CompareContents(int first, int second, bool* same) {
  static constexpr std::size_t kBlock = 1 << 16;
  std::vector<char> a(kBlock), b(kBlock);
  for (;;) {
    ssize_t gotA = ReadFully(first, a.data(), kBlock);
    ssize_t gotB = ReadFully(second, b.data(), kBlock);
    if (gotA < 0 || gotB < 0) return code::kReadPastEnd;
    if (gotA != gotB || std::memcmp(a.data(), b.data(), static_cast<std::size_t>(gotA)) != 0)
      return code::kOk;
    if (gotA == 0) {
      *same = true;
      return code::kOk;
    }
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

int CompareFiles(std::string_view firstDosName, std::string_view secondDosName, bool* same) {
  *same = false;
  if (int injected = InjectedFailure(FileOperation::Read)) return injected;
  int fds[2] = {-1, -1};
  int result = code::kOk;
  std::string_view names[2] = {firstDosName, secondDosName};
  for (int i = 0; i < 2 && result == code::kOk; ++i) {
    if (names[i].empty()) {
      result = code::kFileNotFound;
      break;
    }
    HostPath host = ResolveDosPath(names[i]);
    if (host.code) {
      result = host.code;
    } else if (!host.exists || IsDirectory(host.path)) {
      result = code::kFileNotFound;
    } else {
      // Only read; a FIFO must not make the comparison wait for a writer.
      fds[i] = ::open(host.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
      struct stat st;
      if (fds[i] < 0)
        result = CodeForOpenError(errno);
      else if (::fstat(fds[i], &st) != 0 || !S_ISREG(st.st_mode))
        result = code::kAccessDenied;
    }
  }
  if (result == code::kOk) result = CompareContents(fds[0], fds[1], same);
  for (int fd : fds)
    if (fd >= 0) ::close(fd);
  return result;
}

}  // namespace xbd::hostfile
