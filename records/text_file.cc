#include "records/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "records/dos_path.h"
#include "records/failure.h"
#include "records/fault_injection.h"
#include "records/record_file.h"

namespace xbd {

TextFile::~TextFile() {
  if (fd_ >= 0) ::close(fd_);
}

int TextFile::Open(std::string_view dosName, int flags, bool mustExist, bool needsWrite) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (int injected = InjectedFailure(mustExist ? FileOperation::Open : FileOperation::Create))
    return injected;
  if (dosName.empty()) return code::kFileNotFound;
  HostPath host = ResolveDosPath(dosName);
  if (host.code) return host.code;
  if (mustExist && !host.exists) return code::kFileNotFound;
  // Opening an existing file without creating or emptying it changes
  // nothing, so the file itself is asked what it is afterwards (one look
  // instead of two); a file that is to be emptied is asked first.
  if (!mustExist && host.exists &&
      (hostfile::IsDirectory(host.path) || hostfile::IsSpecialFile(host.path) ||
       (needsWrite && hostfile::IsReadOnly(host.path))))
    return code::kAccessDenied;
  // Never waits: a FIFO or a device named like the log is code 5.
  int fd = -1;
  struct stat st;
  if (int opened = hostfile::OpenRegularFile(host.path, flags, &fd, &st)) return opened;
  if (mustExist && needsWrite && (st.st_mode & S_IWUSR) == 0) {  // root opens it all the same
    ::close(fd);
    return code::kAccessDenied;
  }
  if (!host.exists) NoteCreated(host.path);
  fd_ = fd;
  return code::kOk;
}

int TextFile::OpenForReading(std::string_view dosName) {
  return Open(dosName, O_RDONLY, true, false);
}

int TextFile::Create(std::string_view dosName) {
  return Open(dosName, O_WRONLY | O_CREAT | O_TRUNC, false, true);
}

int TextFile::OpenForAppending(std::string_view dosName) {
  return Open(dosName, O_WRONLY | O_APPEND, true, true);
}

int TextFile::WriteLine(std::string_view text) {
  if (int injected = InjectedFailure(FileOperation::Write)) return injected;
  if (fd_ < 0) return code::kNotOpen;
  std::string line(text);
  line += "\r\n";
  std::size_t done = 0;
  while (done < line.size()) {
    ssize_t put = ::write(fd_, line.data() + done, line.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return hostfile::CodeForWriteError(errno);
    if (put == 0) return code::kDiskFull;
    done += static_cast<std::size_t>(put);
  }
  return code::kOk;
}

int TextFile::Close() {
  if (int injected = InjectedFailure(FileOperation::Close)) return injected;
  if (fd_ < 0) return code::kNotOpen;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return hostfile::CodeForWriteError(errno);
  return code::kOk;
}

}  // namespace xbd
