#include "records/record_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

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

bool IsSpecialFile(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

int OpenRegularFile(const std::string& hostPath, int flags, int* fd, struct stat* st) {
  // Without O_NONBLOCK, opening a FIFO waits for its other end, for ever
  // when there is none; with it, the open returns at once and the file
  // itself says what it is (one look, and no race with a look before).
  int opened = ::open(hostPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (opened < 0) return CodeForOpenError(errno);
  struct stat own;
  if (st == nullptr) st = &own;
  if (::fstat(opened, st) != 0 || !S_ISREG(st->st_mode)) {
    ::close(opened);
    return code::kAccessDenied;
  }
  int status = ::fcntl(opened, F_GETFL);
  if (status != -1) ::fcntl(opened, F_SETFL, status & ~O_NONBLOCK);
  *fd = opened;
  return code::kOk;
}

int RenameFile(std::string_view fromDosName, std::string_view toDosName) {
  if (int injected = InjectedFailure(FileOperation::Rename)) return injected;
  if (fromDosName.empty()) return code::kFileNotFound;
  HostPath from = ResolveDosPath(fromDosName);
  if (from.code) return from.code;
  if (!from.exists || IsDirectory(from.path)) return code::kFileNotFound;
  // Only data files are renamed: a FIFO, socket or device is none.
  if (IsSpecialFile(from.path)) return code::kAccessDenied;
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
  NoteRenamed(from.path, to.path);
  return code::kOk;
}

int DeleteFile(std::string_view dosName) {
  if (int injected = InjectedFailure(FileOperation::Delete)) return injected;
  if (dosName.empty()) return code::kFileNotFound;
  HostPath host = ResolveDosPath(dosName);
  if (host.code) return host.code;
  if (!host.exists) return code::kFileNotFound;
  if (IsDirectory(host.path) || IsSpecialFile(host.path) || IsReadOnly(host.path))
    return code::kAccessDenied;
  if (::unlink(host.path.c_str()) != 0) return CodeForOpenError(errno);
  NoteRemoved(host.path);
  return code::kOk;
}

}  // namespace hostfile

namespace {

// The open record files, so that pending appends can be written out before
// another file is opened and when the program ends.
// Never destroyed: record files with static storage (CONVERT's index file)
// leave the list after the list would otherwise be gone.
std::vector<RecordFile*>& OpenFiles() {
  static auto* files = new std::vector<RecordFile*>;
  return *files;
}

// The buffers of closed files, kept for the next file: a conversion opens
// a thousand files one after another, and each close would otherwise give
// the memory back to the system and the next file fetch it again, a page
// fault per page. A few are enough: only a few files are open at a time.
constexpr std::size_t kMostSpareBuffers = 4;

std::vector<std::vector<std::uint8_t>>& SpareBuffers() {
  static auto* spares = new std::vector<std::vector<std::uint8_t>>;
  return *spares;
}

void KeepBuffer(std::vector<std::uint8_t>& buffer) {
  auto& spares = SpareBuffers();
  if (buffer.capacity() >= RecordFile::kBufferBytes && spares.size() < kMostSpareBuffers)
    spares.push_back(std::move(buffer));
  buffer = {};
}

void ReuseBuffer(std::vector<std::uint8_t>& buffer) {
  auto& spares = SpareBuffers();
  if (buffer.capacity() != 0 || spares.empty()) return;
  buffer = std::move(spares.back());
  spares.pop_back();
}

// True when a file of `bytes` bytes is more than the process may write
// (RLIMIT_FSIZE, which the tests use for a full disk).
bool PastSizeLimit(std::int64_t bytes) {
  struct rlimit limit;
  return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
         static_cast<std::uint64_t>(bytes) > static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace

void RecordFile::FlushAll() {
  for (RecordFile* file : OpenFiles()) file->FlushAppends();
}

RecordFile::~RecordFile() { Forget(); }

void RecordFile::Opened(int fd, bool writable, std::int64_t size) {
  fd_ = fd;
  writable_ = writable;
  position_ = 0;
  writeFailed_ = false;
  diskSize_ = size;
  ReuseBuffer(appends_);
  appendLength_ = 0;
  sinceFlush_ = 0;
  ReuseBuffer(ahead_);
  aheadLength_ = 0;
  nextSequential_ = -1;
  OpenFiles().push_back(this);
}

void RecordFile::Forget() {
  if (fd_ < 0) return;
  FlushAppends();
  ::close(fd_);
  fd_ = -1;
  KeepBuffer(appends_);
  KeepBuffer(ahead_);
  aheadLength_ = 0;
  auto& files = OpenFiles();
  for (auto it = files.begin(); it != files.end(); ++it) {
    if (*it == this) {
      files.erase(it);
      break;
    }
  }
}

int RecordFile::FlushAppends() { return FlushAppends(appendLength_); }

int RecordFile::FlushAppends(std::size_t bytes) {
  std::size_t done = 0;
  while (done < bytes) {
    ssize_t put = ::pwrite(fd_, appends_.data() + done, bytes - done,
                           static_cast<off_t>(diskSize_ + static_cast<std::int64_t>(done)));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  diskSize_ += static_cast<std::int64_t>(done);
  sinceFlush_ = 0;
  bool whole = done == bytes;
  if (whole) {
    // What is left waits at the front for the next block.
    if (bytes != 0) std::memmove(appends_.data(), appends_.data() + bytes, appendLength_ - bytes);
    appendLength_ -= bytes;
  } else {
    // What could not be written is lost; the file reports it from now on.
    appendLength_ = 0;
    writeFailed_ = true;
  }
  return whole ? code::kOk : code::kDiskFull;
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
  Forget();
  if (int injected = InjectedFailure(FileOperation::Open)) return injected;
  FlushAll();
  if (name_.empty()) return code::kFileNotFound;
  HostPath host = ResolveDosPath(name_);
  if (host.code) return host.code;
  if (!host.exists) return code::kFileNotFound;
  bool write = access == Access::ReadWrite;
  // Opening changes nothing, so the file itself is asked what it is: one
  // look instead of one per question.
  int fd = -1;
  struct stat st;
  if (int opened = hostfile::OpenRegularFile(host.path, write ? O_RDWR : O_RDONLY, &fd, &st))
    return opened;
  if (write && (st.st_mode & S_IWUSR) == 0) {  // root opens it all the same
    ::close(fd);
    return code::kAccessDenied;
  }
  Opened(fd, write, static_cast<std::int64_t>(st.st_size));
  return code::kOk;
}

int RecordFile::Create(std::string_view dosName, std::size_t recordSize) {
  Assign(dosName, recordSize);
  Forget();
  if (int injected = InjectedFailure(FileOperation::Create)) return injected;
  FlushAll();
  if (name_.empty()) return code::kPathNotFound;
  HostPath host = ResolveDosPath(name_);
  if (host.code) return host.code;
  // Only a regular file is emptied; the owner-write bit is asked first,
  // since root's open would empty a read-only file all the same.
  if (host.exists && (hostfile::IsDirectory(host.path) || hostfile::IsSpecialFile(host.path) ||
                      hostfile::IsReadOnly(host.path)))
    return code::kAccessDenied;
  int fd = -1;
  if (int opened = hostfile::OpenRegularFile(host.path, O_RDWR | O_CREAT | O_TRUNC, &fd, nullptr))
    return opened;
  if (!host.exists) NoteCreated(host.path);
  Opened(fd, true, 0);
  return code::kOk;
}

int RecordFile::ReadSlowly(const std::uint8_t** record) {
  if (fd_ < 0) return code::kNotOpen;
  if (position_ < 0) return code::kReadPastEnd;
  const std::int64_t size = static_cast<std::int64_t>(recordSize_);
  const std::int64_t offset = position_ * size;
  if (offset + size > LogicalSize()) return code::kReadPastEnd;
  // A record that is still pending is read back from the disk.
  if (offset + size > diskSize_ && FlushAppends() != code::kOk) return code::kReadPastEnd;
  const std::int64_t aheadEnd = aheadStart_ + static_cast<std::int64_t>(aheadLength_);
  if (offset < aheadStart_ || offset + size > aheadEnd) {
    // Read ahead only while the reads follow one another: a program that
    // opens a file for every record reads one record each time.
    std::size_t want = recordSize_;
    if (offset == nextSequential_) {
      // Up to a block boundary, as the appends are written: the page cache
      // hands out whole blocks. The next boundary, or the one after when
      // the record does not end before it.
      const auto block = static_cast<std::int64_t>(kBufferBytes);
      std::int64_t end = (offset + block) / block * block;
      if (end - offset < size) end += block;
      want = static_cast<std::size_t>(end - offset);
    }
    // The buffer only grows: zeroing 64 KiB again for every refill would
    // cost as much as the read.
    if (ahead_.size() < want) ahead_.resize(want);
    std::size_t done = 0;
    while (done < want) {
      ssize_t got = ::pread(fd_, ahead_.data() + done, want - done,
                            static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    aheadLength_ = done;
    aheadStart_ = offset;
    if (done < recordSize_) {
      aheadLength_ = 0;
      return code::kReadPastEnd;
    }
  }
  *record = ahead_.data() + (offset - aheadStart_);
  nextSequential_ = offset + size;
  ++position_;
  return code::kOk;
}

int RecordFile::WriteSlowly(const void* record) {
  if (fd_ < 0) return code::kNotOpen;
  if (!writable_) return code::kAccessDenied;
  if (position_ < 0 || writeFailed_) return code::kDiskFull;
  const std::int64_t size = static_cast<std::int64_t>(recordSize_);
  const std::int64_t offset = position_ * size;
  const auto* bytes = static_cast<const std::uint8_t*>(record);
  // What was read ahead of a rewritten record is stale.
  const std::int64_t aheadEnd = aheadStart_ + static_cast<std::int64_t>(aheadLength_);
  if (offset < aheadEnd && offset + size > aheadStart_) aheadLength_ = 0;

  if (offset == LogicalSize()) {
    std::uint8_t* room = AppendRoom();
    if (bytes != room) std::memmove(room, bytes, recordSize_);
    appendLength_ += recordSize_;
    sinceFlush_ += recordSize_;
    ++position_;
    if (sinceFlush_ >= kBufferBytes) {
      // The buffer goes out each time a block's worth has come in since it
      // last went out, in whole blocks that start and end at multiples of
      // the block size, which the page cache takes in large pieces; the
      // bytes past the last such end wait for the next time. Near the
      // file-size limit everything goes out, so that the write that meets
      // the limit is this one however the bytes fall into blocks.
      const std::int64_t end = LogicalSize();
      std::int64_t upTo = end - end % static_cast<std::int64_t>(kBufferBytes);
      if (PastSizeLimit(end)) upTo = end;
      if (FlushAppends(static_cast<std::size_t>(upTo - diskSize_)) != code::kOk)
        return code::kDiskFull;
    }
    return code::kOk;
  }
  // A write inside the file, or past its end, goes to disk at once, after
  // whatever is pending before it.
  if (FlushAppends() != code::kOk) return code::kDiskFull;
  std::size_t done = 0;
  while (done < recordSize_) {
    ssize_t put = ::pwrite(fd_, bytes + done, recordSize_ - done,
                           static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      diskSize_ = std::max(diskSize_, offset + static_cast<std::int64_t>(done));
      return hostfile::CodeForWriteError(errno);
    }
    if (put == 0) break;
    done += static_cast<std::size_t>(put);
  }
  diskSize_ = std::max(diskSize_, offset + static_cast<std::int64_t>(done));
  if (done < recordSize_) return code::kDiskFull;
  ++position_;
  return code::kOk;
}

std::uint8_t* RecordFile::GrowAppendRoom() {
  // Once per buffer: the storage only grows.
  appends_.resize(std::max(appendLength_ + recordSize_, kBufferBytes + recordSize_));
  return appends_.data() + appendLength_;
}

int RecordFile::Close() {
  if (int injected = InjectedFailure(FileOperation::Close)) return injected;
  if (fd_ < 0) return code::kNotOpen;
  int result = FlushAppends() == code::kOk && !writeFailed_ ? code::kOk : code::kDiskFull;
  int fd = fd_;
  fd_ = -1;  // Forget() has nothing more to write
  KeepBuffer(appends_);
  KeepBuffer(ahead_);
  aheadLength_ = 0;
  auto& files = OpenFiles();
  for (auto it = files.begin(); it != files.end(); ++it) {
    if (*it == this) {
      files.erase(it);
      break;
    }
  }
  if (::close(fd) != 0 && errno != EINTR && result == code::kOk)
    result = hostfile::CodeForWriteError(errno);
  return result;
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
