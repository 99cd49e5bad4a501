#include "records/record_file.h"

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "records/dos_path.h"
#include "records/failure.h"

namespace xbd {

namespace hostfile {

bool IsReadOnly(BoardDisk& disk, const std::string& hostPath) {
  Entry entry = disk.host().Look(hostPath);
  return entry.kind != EntryKind::Missing && !entry.ownerWritable;
}

bool IsDirectory(BoardDisk& disk, const std::string& hostPath) {
  return disk.host().Look(hostPath).kind == EntryKind::Directory;
}

bool IsProtected(BoardDisk& disk, const std::string& hostPath) {
  const Entry entry = disk.host().Look(hostPath);
  return entry.kind == EntryKind::Directory || entry.kind == EntryKind::Other ||
         (entry.kind == EntryKind::Regular && !entry.ownerWritable);
}

namespace {

// The rename once the operation is counted and the source resolved; the
// target is resolved only when the source may be renamed.
template <typename ResolveTarget>
int RenameResolved(BoardDisk& disk, const HostPath& from, ResolveTarget&& resolveTarget) {
  if (from.code) return from.code;
  if (!from.exists) return code::kFileNotFound;
  const EntryKind kind = disk.host().Look(from.path).kind;
  if (kind == EntryKind::Directory) return code::kFileNotFound;
  // Only data files are renamed: a FIFO, socket or device is none.
  if (kind == EntryKind::Other) return code::kAccessDenied;
  const HostPath to = resolveTarget();
  if (to.code) return to.code;
  if (to.exists) return code::kAccessDenied;
  if (int renamed = disk.host().Rename(from.path, to.path)) return renamed;
  NoteRenamed(disk, from.path, to.path);
  return code::kOk;
}

}  // namespace

int RenameFile(BoardDisk& disk, std::string_view fromDosName, std::string_view toDosName) {
  if (int injected = disk.Begin(FileOperation::Rename)) return injected;
  if (fromDosName.empty()) return code::kFileNotFound;
  return RenameResolved(disk, ResolveDosPath(disk, fromDosName), [&] {
    HostPath to = ResolveDosPath(disk, toDosName);
    if (toDosName.empty()) to.exists = true;  // names nothing a rename could make
    return to;
  });
}

int RenameFile(BoardDisk& disk, const HostPath& from, const HostPath& to) {
  if (int injected = disk.Begin(FileOperation::Rename)) return injected;
  return RenameResolved(disk, from, [&] { return to; });
}

int DeleteFile(BoardDisk& disk, std::string_view dosName) {
  if (int injected = disk.Begin(FileOperation::Delete)) return injected;
  if (dosName.empty()) return code::kFileNotFound;
  HostPath host = ResolveDosPath(disk, dosName);
  if (host.code) return host.code;
  if (!host.exists) return code::kFileNotFound;
  if (IsProtected(disk, host.path)) return code::kAccessDenied;
  if (int deleted = disk.host().Delete(host.path)) return deleted;
  NoteRemoved(disk, host.path);
  return code::kOk;
}

}  // namespace hostfile

namespace {

// The buffers of closed files are kept for the next file (in the disk's
// RecordFileCache): a conversion opens a thousand files one after another,
// and each close would otherwise give the memory back to the system and
// the next file fetch it again, a page fault per page. A few are enough:
// only a few files are open at a time. Measured gain: 0.03 to 0.04 s of
// 0.36 s CPU time on the benchmark board (without its sync).
constexpr std::size_t kMostSpareBuffers = 4;

void KeepBuffer(RecordFileCache& cache, std::vector<std::uint8_t>& buffer) {
  auto& spares = cache.spareBuffers;
  if (buffer.capacity() >= RecordFile::kBufferBytes && spares.size() < kMostSpareBuffers)
    spares.push_back(std::move(buffer));
  buffer = {};
}

void ReuseBuffer(RecordFileCache& cache, std::vector<std::uint8_t>& buffer) {
  auto& spares = cache.spareBuffers;
  if (buffer.capacity() != 0 || spares.empty()) return;
  buffer = std::move(spares.back());
  spares.pop_back();
}

}  // namespace

void RecordFile::FlushAll(BoardDisk& disk) {
  for (RecordFile* file : disk.caches().recordFiles.open) file->FlushAppends();
}

RecordFile::~RecordFile() { Forget(); }

void RecordFile::Opened(FileHandle handle, bool writable, std::int64_t size) {
  RecordFileCache& cache = disk_->caches().recordFiles;
  handle_ = handle;
  writable_ = writable;
  created_ = false;
  sizeLimit_ = kNotAsked;
  position_ = 0;
  writeFailed_ = false;
  diskSize_ = size;
  ReuseBuffer(cache, appends_);
  appendLength_ = 0;
  sinceFlush_ = 0;
  ReuseBuffer(cache, ahead_);
  aheadLength_ = 0;
  nextSequential_ = -1;
  cache.open.push_back(this);
}

void RecordFile::Unlist() {
  RecordFileCache& cache = disk_->caches().recordFiles;
  KeepBuffer(cache, appends_);
  KeepBuffer(cache, ahead_);
  aheadLength_ = 0;
  auto& files = cache.open;
  for (auto it = files.begin(); it != files.end(); ++it) {
    if (*it == this) {
      files.erase(it);
      break;
    }
  }
}

void RecordFile::Forget() {
  if (handle_ < 0) return;
  // A file closed on the way out of a break writes nothing more, as the
  // process ended at once would not.
  if (!disk_->BreakRequested()) FlushAppends();
  disk_->host().Close(handle_);
  handle_ = -1;
  Unlist();
}

int RecordFile::FlushAppends() { return FlushAppends(appendLength_); }

int RecordFile::FlushAppends(std::size_t bytes) {
  std::size_t done = 0;
  if (bytes != 0) disk_->host().WriteAt(handle_, diskSize_, appends_.data(), bytes, &done);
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
  if (int injected = disk_->Begin(FileOperation::Open)) return injected;
  FlushAll(*disk_);
  if (name_.empty()) return code::kFileNotFound;
  HostPath host = ResolveDosPath(*disk_, name_);
  if (host.code) return host.code;
  if (!host.exists) return code::kFileNotFound;
  bool write = access == Access::ReadWrite;
  // Opening changes nothing, so the file itself is asked what it is: one
  // look instead of one per question.
  FileHandle handle = -1;
  Entry entry;
  if (int opened =
          disk_->host().Open(host.path, write ? OpenMode::ReadWrite : OpenMode::ReadOnly, &handle, &entry))
    return opened;
  if (write && !entry.ownerWritable) {  // root opens it all the same
    disk_->host().Close(handle);
    return code::kAccessDenied;
  }
  Opened(handle, write, entry.size);
  return code::kOk;
}

int RecordFile::Create(std::string_view dosName, std::size_t recordSize) {
  Assign(dosName, recordSize);
  Forget();
  if (int injected = disk_->Begin(FileOperation::Create)) return injected;
  FlushAll(*disk_);
  if (name_.empty()) return code::kPathNotFound;
  HostPath host = ResolveDosPath(*disk_, name_);
  if (host.code) return host.code;
  // Only a writable regular file is emptied.
  if (host.exists && hostfile::IsProtected(*disk_, host.path)) return code::kAccessDenied;
  FileHandle handle = -1;
  if (int opened = disk_->host().Open(host.path, OpenMode::CreateReadWrite, &handle, nullptr)) return opened;
  if (!host.exists) NoteCreated(*disk_, host.path);
  Opened(handle, true, 0);
  created_ = true;
  return code::kOk;
}

int RecordFile::ReadSlowly(const std::uint8_t** record) {
  if (handle_ < 0) return code::kNotOpen;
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
    disk_->host().ReadAt(handle_, offset, ahead_.data(), want, &done);  // short on a failure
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
  if (handle_ < 0) return code::kNotOpen;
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
      if (FlushAppends(static_cast<std::size_t>(upTo - diskSize_)) != code::kOk) return code::kDiskFull;
    }
    return code::kOk;
  }
  // A write inside the file, or past its end, goes to disk at once, after
  // whatever is pending before it.
  if (FlushAppends() != code::kOk) return code::kDiskFull;
  std::size_t done = 0;
  int written = disk_->host().WriteAt(handle_, offset, bytes, recordSize_, &done);
  diskSize_ = std::max(diskSize_, offset + static_cast<std::int64_t>(done));
  if (written != code::kOk) return written;
  ++position_;
  return code::kOk;
}

// True when a file of `bytes` bytes is more than the process may write.
// One getrlimit per file instead of one per 64 KiB flush: 221 calls
// instead of 5,497 on the benchmark board.
bool RecordFile::PastSizeLimit(std::int64_t bytes) {
  if (sizeLimit_ == kNotAsked) {
    struct rlimit limit;
    sizeLimit_ = ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                     ? static_cast<std::int64_t>(std::min<rlim_t>(limit.rlim_cur, INT64_MAX))
                     : -1;
  }
  return sizeLimit_ >= 0 && bytes > sizeLimit_;
}

std::uint8_t* RecordFile::GrowAppendRoom() {
  // Once per buffer: the storage only grows.
  appends_.resize(std::max(appendLength_ + recordSize_, kBufferBytes + recordSize_));
  return appends_.data() + appendLength_;
}

int RecordFile::Close() {
  if (int injected = disk_->Begin(FileOperation::Close)) return injected;
  if (handle_ < 0) return code::kNotOpen;
  int result = FlushAppends() == code::kOk && !writeFailed_ ? code::kOk : code::kDiskFull;
  FileHandle handle = handle_;
  handle_ = -1;  // Forget() has nothing more to write
  Unlist();
  // A new file is complete once closed: its write-back starts now, while
  // the next file is converted, rather than all at once in the sync at the
  // end. Measured on the benchmark's boards (medians of 9 interleaved runs,
  // sync included): 0.740 s against 0.799 s with the usual names, 0.777 s
  // against 0.843 s with names of every length. A disk that cannot take
  // the hint writes the file all the same, and the sync still decides.
  if (created_ && result == code::kOk) disk_->host().StartWriteBack(handle);
  int closed = disk_->host().Close(handle);
  return result == code::kOk ? closed : result;
}

int RecordFile::Rename(std::string_view newDosName) {
  if (handle_ >= 0) return code::kAccessDenied;
  int result = hostfile::RenameFile(*disk_, name_, newDosName);
  if (result == code::kOk) name_ = std::string(newDosName);
  return result;
}

int RecordFile::Delete() {
  if (handle_ >= 0) return code::kAccessDenied;
  return hostfile::DeleteFile(*disk_, name_);
}

}  // namespace xbd
