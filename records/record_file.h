// RecordFile: a file of fixed-size records numbered from 0, with DOS
// result codes.
//
// Every operation returns its result code (0 on success); the caller makes
// each use checked, tested or ignored (see failure.h). Names are DOS names
// (see dos_path.h). The DOS read-only attribute is the owner-write bit of
// the host file: without it a file cannot be opened for writing, created
// over or deleted (code 5), also when the program runs as root.
//
// Reads come through a read-ahead buffer and appends (writes at the end of
// the file) through a write-behind buffer, so that converting a file costs
// a system call per buffer rather than per record; both end at block
// boundaries, which the page cache handles in large pieces. Measured gain
// on the benchmark board (CPU time of a conversion without its sync, 0.36
// s with both): the read-ahead saves 1.65 s (a read per record took 2.0
// s), the write-behind 2.5 s (a write per appended record took 2.9 s).
// Writes inside
// the file go to disk at once, and so does a pending append before any of
// them, so the in-place programs rewrite record by record as before.
// Pending appends reach the disk at the latest when the file is closed,
// another file is opened or created, or the program ends (also through the
// failure report); an error on the way shows as code 101 of the operation
// that wrote them out. Nothing else uses the board's files while a program
// runs, so the size that a file keeps in memory stays true.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "records/board_disk.h"
#include "records/failure.h"

namespace xbd {

struct HostPath;

class RecordFile {
 public:
  enum class Access { ReadWrite, ReadOnly };

  explicit RecordFile(BoardDisk& disk) : disk_(&disk) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Gives the file its name and record size without opening it.
  void Assign(std::string_view dosName, std::size_t recordSize);

  // Opens an existing file positioned at record 0; an open file is closed
  // first. Codes 2, 3, 4, 5 (5 also for a directory, a FIFO, socket or
  // device, and a read-only file opened for writing).
  int OpenExisting(std::string_view dosName, std::size_t recordSize, Access access = Access::ReadWrite);
  int OpenExisting(Access access = Access::ReadWrite);  // the assigned name

  // Creates the file, or empties an existing regular one. Codes 3, 4, 5.
  int Create(std::string_view dosName, std::size_t recordSize);

  // File size div record size (103 when not open). Counts above what an
  // int32 holds are clamped; the programs narrow the count themselves.
  int Count(std::int32_t& count) const;

  // Positions at record n; n equal to the count appends. 103 when not open.
  int Seek(std::int32_t n);

  // Reads one whole record and advances; 100 when fewer bytes were there.
  int Read(void* record);

  // Reads one whole record and advances, as Read does, but leaves it where
  // the read-ahead buffer holds it and gives its place: a loop that only
  // looks at each record saves the copy. The bytes stay valid until the
  // next operation on this file.
  int ReadInPlace(const std::uint8_t** record);

  // Writes one whole record and advances; 101 when the disk took fewer.
  int Write(const void* record);

  int Close();  // 103 when not open

  // Room for one record at the end of the write-behind buffer: a loop that
  // appends record after record builds each one there, and Write then has
  // nothing to copy. Not a file operation, and not zeroed. Valid until the
  // next operation on the file (or a file opened or created elsewhere);
  // a record built in a room that is no longer the buffer's end is copied
  // from there by Write as any other.
  std::uint8_t* AppendRoom() {
    if (appendLength_ + recordSize_ <= appends_.size()) return appends_.data() + appendLength_;
    return GrowAppendRoom();
  }

  // Rename and delete act on the closed file's name. Rename fails with 5
  // when the new name already exists: it never replaces a file.
  int Rename(std::string_view newDosName);
  int Delete();

  bool IsOpen() const { return handle_ >= 0; }
  const std::string& name() const { return name_; }
  std::size_t recordSize() const { return recordSize_; }

  // Writes the pending appends of every open record file of the disk (at
  // program end, before the failure report, and before a file is opened or
  // created).
  static void FlushAll(BoardDisk& disk);

  // Appends are written out once this many bytes are pending; sequential
  // reads fetch this many bytes at a time.
  static constexpr std::size_t kBufferBytes = 64 * 1024;

 private:
  void Opened(FileHandle handle, bool writable, std::int64_t size);
  void Unlist();                        // leaves the disk's list of open files
  void Forget();                        // closes the descriptor, drops the buffers
  int FlushAppends();                   // 0 or 101
  int FlushAppends(std::size_t bytes);  // the first bytes pending; 0 or 101
  // Read and Write past the cases that stay within the buffers (the
  // operation is counted already).
  int ReadSlowly(const std::uint8_t** record);
  int WriteSlowly(const void* record);
  std::int64_t LogicalSize() const { return diskSize_ + static_cast<std::int64_t>(appendLength_); }
  std::uint8_t* GrowAppendRoom();
  bool PastSizeLimit(std::int64_t bytes);

  BoardDisk* disk_;
  FileHandle handle_ = -1;
  std::string name_;
  std::size_t recordSize_ = 128;
  std::int64_t position_ = 0;  // in records
  bool writable_ = false;
  bool created_ = false;  // by Create: a new file, written whole

  // The file-size limit of the process (RLIMIT_FSIZE, which the tests use
  // for a full disk), asked at the first flush of each open file rather
  // than at every flush: nothing in a program changes it while a file is
  // open. -1 for no limit, kNotAsked before the first flush.
  static constexpr std::int64_t kNotAsked = -2;
  std::int64_t sizeLimit_ = kNotAsked;

  std::int64_t diskSize_ = 0;          // bytes on disk
  std::vector<std::uint8_t> appends_;  // holds the bytes after diskSize_ not yet written
  std::size_t appendLength_ = 0;       // of them, from its start
  std::size_t sinceFlush_ = 0;         // appended since the buffer last went out
  std::vector<std::uint8_t> ahead_;    // holds the bytes read ahead
  std::size_t aheadLength_ = 0;        // of them, from aheadStart_
  std::int64_t aheadStart_ = 0;
  std::int64_t nextSequential_ = -1;  // where the next read follows the last
  bool writeFailed_ = false;          // pending appends were lost
};

// The per-record operations are inline for the cases that stay within the
// buffers: a conversion makes millions of them. Each is one file operation
// of the disk (Disk::Begin) whichever way it goes.

inline int RecordFile::Count(std::int32_t& count) const {
  count = 0;
  if (int injected = disk_->Begin(FileOperation::Count)) return injected;
  if (handle_ < 0) return code::kNotOpen;
  // A loop that appends stands at the end, and the count is its position:
  // no division for every record.
  const auto size = static_cast<long long>(recordSize_);
  const long long logical = LogicalSize();
  long long records = position_ >= 0 && position_ * size == logical ? position_ : logical / size;
  count = records > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(records);
  return code::kOk;
}

inline int RecordFile::Seek(std::int32_t n) {
  if (int injected = disk_->Begin(FileOperation::Seek)) return injected;
  if (handle_ < 0) return code::kNotOpen;
  position_ = n;
  return code::kOk;
}

inline int RecordFile::ReadInPlace(const std::uint8_t** record) {
  if (int injected = disk_->Begin(FileOperation::Read)) return injected;
  const auto size = static_cast<std::int64_t>(recordSize_);
  const std::int64_t offset = position_ * size;
  // A whole record on disk that was read ahead already.
  if (handle_ >= 0 && position_ >= 0 && offset + size <= diskSize_ && offset >= aheadStart_ &&
      offset + size <= aheadStart_ + static_cast<std::int64_t>(aheadLength_)) {
    *record = ahead_.data() + (offset - aheadStart_);
    nextSequential_ = offset + size;
    ++position_;
    return code::kOk;
  }
  return ReadSlowly(record);
}

inline int RecordFile::Read(void* record) {
  const std::uint8_t* at = nullptr;
  int result = ReadInPlace(&at);
  if (result == code::kOk) std::memcpy(record, at, recordSize_);
  return result;
}

inline int RecordFile::Write(const void* record) {
  if (int injected = disk_->Begin(FileOperation::Write)) return injected;
  const auto size = static_cast<std::int64_t>(recordSize_);
  const std::int64_t offset = position_ * size;
  // An append that the buffer takes without writing out, clear of what
  // was read ahead.
  if (handle_ >= 0 && writable_ && position_ >= 0 && !writeFailed_ && offset == LogicalSize() &&
      sinceFlush_ + recordSize_ < kBufferBytes && appendLength_ + recordSize_ <= appends_.size() &&
      (offset >= aheadStart_ + static_cast<std::int64_t>(aheadLength_) || offset + size <= aheadStart_)) {
    std::uint8_t* room = appends_.data() + appendLength_;
    // A record built in AppendRoom is in place already.
    if (record != room) std::memmove(room, record, recordSize_);
    appendLength_ += recordSize_;
    sinceFlush_ += recordSize_;
    ++position_;
    return code::kOk;
  }
  return WriteSlowly(record);
}

// The questions and changes of a closed file by its host path or DOS
// name, shared by the record and text files and COPY.
namespace hostfile {
// True when the host file exists and lacks the owner-write bit.
bool IsReadOnly(BoardDisk& disk, const std::string& hostPath);
bool IsDirectory(BoardDisk& disk, const std::string& hostPath);
// True when the host entry exists and may not be created over, written
// over or deleted (code 5): a directory; a special file (a FIFO, socket
// or device, which holds no board data and whose opening could wait for
// ever); or a read-only file (the owner-write bit is asked first, since
// root's open would empty a read-only file all the same). One look.
bool IsProtected(BoardDisk& disk, const std::string& hostPath);
// Renames a closed file; 5 when the target exists.
int RenameFile(BoardDisk& disk, std::string_view fromDosName, std::string_view toDosName);
// The same for two names resolved already (ResolveDosPath, with no change
// to their directories since).
int RenameFile(BoardDisk& disk, const HostPath& from, const HostPath& to);
int DeleteFile(BoardDisk& disk, std::string_view dosName);
}  // namespace hostfile

}  // namespace xbd
