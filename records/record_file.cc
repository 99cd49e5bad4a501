#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "records/dos_path.h"
#include "records/failure.h"
#include "records/fault_injection.h"

namespace xbd {

namespace hostfile {

int CodeForOpenError(int error) {
  switch (error) {
    case ENOENT: return code::kFileNotFound;
    case ENOTDIR: return code::kPathNotFound;
    case EMFILE:
    case ENFILE: return code::kTooManyOpenFiles;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return code::kDiskFull;
    default: return code::kAccessDenied;  // EACCES, EPERM, EISDIR, EROFS, ...
  }
}

int CodeForWriteError(int error) {
  switch (error) {
    case EBADF: return code::kNotOpen;
    default: return code::kDiskFull;  // ENOSPC, EFBIG, EDQUOT, EIO
  }
}

bool IsReadOnly(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool IsDirectory(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int RenameFile(std::string_view fromDosName, std::string_view toDosName) {
  if (int injected = InjectedFailure()) return injected;
  if (fromDosName.empty()) return code::kFileNotFound;
  HostPath from = ResolveDosPath(fromDosName);
  if (from.code) return from.code;
  if (!from.exists || IsDirectory(from.path)) return code::kFileNotFound;
  HostPath to = ResolveDosPath(toDosName);
  if (to.code) return to.code;
  if (to.exists || toDosName.empty()) return code::kAccessDenied;
  // The target was checked above; the kernel refuses to replace it too, in
  // case something appeared in between.
  if (::renameat2(AT_FDCWD, from.path.c_str(), AT_FDCWD, to.path.c_str(), RENAME_NOREPLACE) != 0) {
    int error = errno;
    if (error == EEXIST) return code::kAccessDenied;
    if (error == ENOENT) return code::kFileNotFound;
    if (error == ENOTDIR) return code::kPathNotFound;
    return code::kAccessDenied;
  }
  return code::kOk;
}

int DeleteFile(std::string_view dosName) {
  if (int injected = InjectedFailure()) return injected;
  if (dosName.empty()) return code::kFileNotFound;
  HostPath host = ResolveDosPath(dosName);
  if (host.code) return host.code;
  if (!host.exists) return code::kFileNotFound;
  if (IsDirectory(host.path) || IsReadOnly(host.path)) return code::kAccessDenied;
  if (::unlink(host.path.c_str()) != 0) return CodeForOpenError(errno);
  return code::kOk;
}

}  // namespace hostfile

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::Assign(std::string_view dosName, std::size_t recordSize) {
  name_ = std::string(dosName);
  recordSize_ = recordSize ? recordSize : 1;
}

int RecordFile::OpenExisting(std::string_view dosName, std::size_t recordSize, Access access) {
  Assign(dosName, recordSize);
  return OpenExisting(access);
}

int RecordFile::OpenExisting(Access access) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (int injected = InjectedFailure()) return injected;
  if (name_.empty()) return code::kFileNotFound;
  HostPath host = ResolveDosPath(name_);
  if (host.code) return host.code;
  if (!host.exists) return code::kFileNotFound;
  if (hostfile::IsDirectory(host.path)) return code::kAccessDenied;
  bool write = access == Access::ReadWrite;
  if (write && hostfile::IsReadOnly(host.path)) return code::kAccessDenied;
  int fd = ::open(host.path.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return hostfile::CodeForOpenError(errno);
  fd_ = fd;
  writable_ = write;
  position_ = 0;
  return code::kOk;
}

int RecordFile::Create(std::string_view dosName, std::size_t recordSize) {
  Assign(dosName, recordSize);
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (int injected = InjectedFailure()) return injected;
  if (name_.empty()) return code::kPathNotFound;
  HostPath host = ResolveDosPath(name_);
  if (host.code) return host.code;
  if (host.exists && (hostfile::IsDirectory(host.path) || hostfile::IsReadOnly(host.path)))
    return code::kAccessDenied;
  int fd = ::open(host.path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return hostfile::CodeForOpenError(errno);
  fd_ = fd;
  writable_ = true;
  position_ = 0;
  return code::kOk;
}

int RecordFile::Count(std::int32_t& count) const {
  count = 0;
  if (int injected = InjectedFailure()) return injected;
  if (fd_ < 0) return code::kNotOpen;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return code::kNotOpen;
  long long records = static_cast<long long>(st.st_size) / static_cast<long long>(recordSize_);
  count = records > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(records);
  return code::kOk;
}

int RecordFile::Seek(std::int32_t n) {
  if (int injected = InjectedFailure()) return injected;
  if (fd_ < 0) return code::kNotOpen;
  position_ = n;
  return code::kOk;
}

int RecordFile::Read(void* record) {
  if (int injected = InjectedFailure()) return injected;
  if (fd_ < 0) return code::kNotOpen;
  if (position_ < 0) return code::kReadPastEnd;
  auto* at = static_cast<char*>(record);
  std::size_t done = 0;
  off_t offset = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  while (done < recordSize_) {
    ssize_t got = ::pread(fd_, at + done, recordSize_ - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  if (done < recordSize_) return code::kReadPastEnd;
  ++position_;
  return code::kOk;
}

int RecordFile::Write(const void* record) {
  if (int injected = InjectedFailure()) return injected;
  if (fd_ < 0) return code::kNotOpen;
  if (!writable_) return code::kAccessDenied;
  if (position_ < 0) return code::kDiskFull;
  const auto* at = static_cast<const char*>(record);
  std::size_t done = 0;
  off_t offset = static_cast<off_t>(position_) * static_cast<off_t>(recordSize_);
  while (done < recordSize_) {
    ssize_t put = ::pwrite(fd_, at + done, recordSize_ - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return hostfile::CodeForWriteError(errno);
    if (put == 0) return code::kDiskFull;
    done += static_cast<std::size_t>(put);
  }
  ++position_;
  return code::kOk;
}

int RecordFile::Close() {
  if (int injected = InjectedFailure()) return injected;
  if (fd_ < 0) return code::kNotOpen;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return hostfile::CodeForWriteError(errno);
  return code::kOk;
}

int RecordFile::Rename(std::string_view newDosName) {
  if (fd_ >= 0) return code::kAccessDenied;
  int result = hostfile::RenameFile(name_, newDosName);
  if (result == code::kOk) name_ = std::string(newDosName);
  return result;
}

int RecordFile::Delete() {
  if (fd_ >= 0) return code::kAccessDenied;
  return hostfile::DeleteFile(name_);
}

}  // namespace xbd
