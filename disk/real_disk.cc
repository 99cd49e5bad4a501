#include "disk/real_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "disk/result_codes.h"

namespace xbd {
namespace {

int CodeForOpenError(int error) {
  switch (error) {
    case ENOENT:
      return code::kFileNotFound;
    case ENOTDIR:
      return code::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return code::kTooManyOpenFiles;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return code::kDiskFull;
    default:
      return code::kAccessDenied;  // EACCES, EPERM, EISDIR, EROFS, ...
  }
}

int CodeForWriteError(int error) {
  switch (error) {
    case EBADF:
      return code::kNotOpen;
    default:
      return code::kDiskFull;  // ENOSPC, EFBIG, EDQUOT, EIO
  }
}

int FlagsOf(OpenMode mode) {
  switch (mode) {
    case OpenMode::ReadOnly:
      return O_RDONLY;
    case OpenMode::ReadWrite:
      return O_RDWR;
    case OpenMode::AppendOnly:
      return O_WRONLY | O_APPEND;
    case OpenMode::CreateReadWrite:
      return O_RDWR | O_CREAT | O_TRUNC;
    case OpenMode::CreateWriteOnly:
      return O_WRONLY | O_CREAT | O_TRUNC;
  }
  return O_RDONLY;
}

std::int64_t Nanoseconds(const struct timespec& t) {
  // The cast comes before the multiplication so that it is done in 64 bits: 2 s and 5 ns give
  // 2000000005.
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

Entry EntryOf(const struct stat& st) {
  Entry entry;
  // Callers pass the result of stat or fstat, which follow symbolic links, so Other means a
  // device, FIFO or socket and not a link.
  entry.kind = S_ISREG(st.st_mode)   ? EntryKind::Regular
               : S_ISDIR(st.st_mode) ? EntryKind::Directory
                                     : EntryKind::Other;
  entry.size = static_cast<std::int64_t>(st.st_size);
  entry.ownerWritable = (st.st_mode & S_IWUSR) != 0;
  entry.device = static_cast<std::uint64_t>(st.st_dev);
  entry.inode = static_cast<std::uint64_t>(st.st_ino);
  entry.modified = Nanoseconds(st.st_mtim);
  entry.changed = Nanoseconds(st.st_ctim);
  return entry;
}

}  // namespace

int RealDisk::Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) {
  // Without O_NONBLOCK, opening a FIFO waits for its other end, for ever
  // when there is none; with it, the open returns at once and the file
  // itself says what it is (one look, and no race with a look before).
  int opened = ::open(path.c_str(), FlagsOf(mode) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (opened < 0) return CodeForOpenError(errno);
  struct stat st;
  if (::fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(opened);
    return code::kAccessDenied;
  }
  // O_NONBLOCK stays set: on a regular file it changes nothing (reads and
  // writes of a regular file never return early), and clearing it took two
  // fcntl calls per open, 10,767 of the run's 49,964 system calls on the
  // benchmark board. Together with one getrlimit per file instead of one
  // per flush (record_file.cc) the run makes 34,602 and takes about 0.008 s
  // less CPU time (medians of 9 interleaved runs without the sync).
  if (entry != nullptr) *entry = EntryOf(st);
  *handle = opened;
  return code::kOk;
}

std::string RealDisk::WhyOpenFails(const std::string& path, OpenMode mode) {
  const int flags = mode == OpenMode::ReadWrite ? O_RDWR : O_RDONLY;
  int opened = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) return std::strerror(errno);
  ::close(opened);
  return "";
}

// The one read loop: up to `size` bytes, fewer only at the end or on a
// failure, through interrupted calls.
int RealDisk::ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
                     std::size_t* done) {
  auto* bytes = static_cast<char*>(data);
  *done = 0;
  while (*done < size) {
    // pread leaves the descriptor's own position alone, so reads at different offsets do not
    // disturb each other.
    ssize_t got = ::pread(handle, bytes + *done, size - *done,
                          static_cast<off_t>(offset + static_cast<std::int64_t>(*done)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return code::kAccessDenied;
    // The end of the file is a success: reading 100 bytes at offset 50 of an 80-byte file returns
    // kOk with 30 in *done.
    if (got == 0) break;
    *done += static_cast<std::size_t>(got);
  }
  return code::kOk;
}

// The one write loop: all of the bytes, through interrupted calls.
int RealDisk::WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
                      std::size_t* done) {
  const auto* bytes = static_cast<const char*>(data);
  *done = 0;
  while (*done < size) {
    // A negative offset writes at the descriptor's own position, which for AppendOnly is the end
    // of the file. Otherwise each round resumes past what is written: if 4096 of 10000 bytes at
    // offset 100 went out, the next call starts at 4196 with 5904 left.
    ssize_t put = offset < 0 ? ::write(handle, bytes + *done, size - *done)
                             : ::pwrite(handle, bytes + *done, size - *done,
                                        static_cast<off_t>(offset + static_cast<std::int64_t>(*done)));
    if (put < 0 && errno == EINTR) continue;
    // *done still tells how many bytes went out before the failure.
    if (put < 0) return CodeForWriteError(errno);
    // Without this, a call that makes no progress would repeat for ever.
    if (put == 0) return code::kDiskFull;
    *done += static_cast<std::size_t>(put);
  }
  return code::kOk;
}

int RealDisk::Size(FileHandle handle, std::int64_t* size) {
  struct stat st;
  if (::fstat(handle, &st) != 0) return code::kNotOpen;
  *size = static_cast<std::int64_t>(st.st_size);
  return code::kOk;
}

int RealDisk::SyncFile(FileHandle handle) {
  if (skipSync_) return code::kOk;
  return ::fsync(handle) == 0 ? code::kOk : CodeForWriteError(errno);
}

// SYNC_FILE_RANGE_WRITE queues the file's dirty pages for writing and
// returns, and the file system is then synced ahead (SyncAhead) while the
// program goes on; the one syncfs at the end of a run then waits for
// little. Without either, nothing reaches the disk before that syncfs,
// which then writes the whole run's bytes while the program waits.
// Measured on the benchmark's boards (interleaved runs, sync included,
// with the usual names / names of every length): the write-back alone,
// 0.740 / 0.777 s against 0.799 / 0.843 s without it (medians of 9); the
// syncs ahead besides, 0.506 / 0.493 s against 0.674 / 0.709 s without
// them (medians of 5).
int RealDisk::StartWriteBack(FileHandle handle) {
  if (skipSync_) return code::kOk;
  if (::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) return CodeForWriteError(errno);
  syncAhead_.Written(handle);
  return code::kOk;
}

int RealDisk::Close(FileHandle handle) {
  // Linux has released the descriptor even when close reports EINTR, so this counts as closed; a
  // second close could hit a descriptor opened since.
  if (::close(handle) != 0 && errno != EINTR) return CodeForWriteError(errno);
  return code::kOk;
}

int RealDisk::Rename(const std::string& from, const std::string& to) {
  // The kernel refuses to replace the target, in case something appeared
  // after the caller looked.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return code::kOk;
  switch (errno) {
    case ENOENT:
      return code::kFileNotFound;
    case ENOTDIR:
      return code::kPathNotFound;
    default:
      return code::kAccessDenied;  // EEXIST, ...
  }
}

int RealDisk::Delete(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? code::kOk : CodeForOpenError(errno);
}

namespace {

// An existing path gives kAccessDenied, a missing parent kPathNotFound. The process's umask can
// take bits away from the mode.
int MakeDirectoryWithMode(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0) return code::kOk;
  return errno == ENOENT || errno == ENOTDIR ? code::kPathNotFound : code::kAccessDenied;
}

}  // namespace

int RealDisk::MakeDirectory(const std::string& path) { return MakeDirectoryWithMode(path, 0755); }

int RealDisk::MakePrivateDirectory(const std::string& path) { return MakeDirectoryWithMode(path, 0700); }

int RealDisk::CreateUnnamed(const std::string& directory, FileHandle* handle) {
  const int opened = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (opened < 0) return CodeForOpenError(errno);
  *handle = opened;
  return code::kOk;
}

int RealDisk::MayChangeNamesIn(const std::string& directory) {
  // Adding or removing a name takes both write and search permission on the directory. AT_EACCESS
  // tests the effective user, as the operations themselves do; plain access tests the real one.
  if (::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return code::kOk;
  return CodeForOpenError(errno);
}

int RealDisk::RemoveDirectory(const std::string& path) {
  if (::rmdir(path.c_str()) == 0) return code::kOk;
  // A directory that still has entries is refused by rmdir and comes back as kAccessDenied.
  return errno == ENOENT ? code::kPathNotFound : code::kAccessDenied;
}

// Names are appended in the order the file system gives them, unsorted, after whatever the vector
// already holds.
int RealDisk::List(const std::string& directory, std::vector<std::string>* names) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return code::kPathNotFound;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names->push_back(std::move(name));
  }
  ::closedir(dir);
  return code::kOk;
}

Entry RealDisk::Look(const std::string& path) {
  struct stat st;
  // Any failure gives the default Entry, so a dangling link looks the same as a missing path.
  if (::stat(path.c_str(), &st) != 0) return Entry{};
  return EntryOf(st);
}

int RealDisk::SetReadOnly(const std::string& path, bool readOnly) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return CodeForOpenError(errno);
  mode_t mode = st.st_mode & 07777;
  mode = readOnly ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
  return ::chmod(path.c_str(), mode) == 0 ? code::kOk : code::kAccessDenied;
}

int RealDisk::SyncFileSystem(const std::string& directory) {
  if (skipSync_) return code::kOk;
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return CodeForOpenError(errno);
  // After the syncs ahead, so that this one finds only what was written
  // since; a sync ahead that failed fails it too, since the failure was
  // told to that sync and not again to this one.
  struct stat st;
  bool ahead = ::fstat(fd, &st) != 0 || syncAhead_.Settle(st.st_dev);
  int result = ::syncfs(fd) == 0 && ahead ? code::kOk : code::kDiskFull;
  ::close(fd);
  return result;
}

int RealDisk::FreeSpace(const std::string& directory, std::int64_t* bytes) {
  struct statvfs fs;
  if (::statvfs(directory.c_str(), &fs) != 0) return code::kPathNotFound;
  *bytes = static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
  return code::kOk;
}

// This is the soft limit, the one the kernel enforces; a limit that cannot be read counts as none.
std::int64_t RealDisk::FileSizeLimit() {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
  return static_cast<std::int64_t>(limit.rlim_cur);
}

std::string RealDisk::CurrentDirectory() {
  char buffer[PATH_MAX];
  // "." is the answer on failure, and OverlayDisk::State::CurrentDirectory tests for it.
  return ::getcwd(buffer, sizeof buffer) == nullptr ? std::string(".") : std::string(buffer);
}

std::string RealDisk::RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return "";
  return buffer;
}

}  // namespace xbd
