/*
 * Does file operations on a board's host disk, and gives back 0 or the code of what failed. The
 * counted helpers tell BoardDisk::Begin the kind of operation first and return its code, if it
 * gives one, without touching the host; closing is the exception and reaches the host regardless.
 * ChecksumFile and CopyWithChecksum share one reading loop, Pass, and differ in whether it has a
 * target to write to. When several steps fail, the earlier failure is the one returned, and a
 * handle once opened is closed before its function returns.
 */
#include "migrate/file_work.h"

#include <vector>

#include "disk/path_text.h"
#include "migrate/checksum.h"
#include "records/failure.h"

namespace xbd::migrate {
namespace {

// The block size also fixes how many operations a file costs. With full reads, 65537 bytes take
// three counted reads: 65536, 1, and the 0 that marks the end. Another size would renumber every
// operation that follows.
constexpr std::size_t kBlock = 1 << 16;

// The two creating modes count as Create, the rest as Open. The handle is of use only when this
// returns 0.
int OpenCounted(BoardDisk& disk, const std::string& path, OpenMode mode, FileHandle* handle) {
  const bool creates = mode == OpenMode::CreateReadWrite || mode == OpenMode::CreateWriteOnly;
  if (int injected = disk.Begin(creates ? FileOperation::Create : FileOperation::Open)) return injected;
  return disk.host().Open(path, mode, handle, nullptr);
}

int CloseCounted(BoardDisk& disk, FileHandle handle) {
  // The handle is closed also when the count fails the close: nothing
  // stays open after a failure.
  int injected = disk.Begin(FileOperation::Close);
  int closed = disk.host().Close(handle);
  // A failure from the count hides the host's own result of the close.
  return injected ? injected : closed;
}

int SyncCounted(BoardDisk& disk, FileHandle handle) {
  if (int injected = disk.Begin(FileOperation::Sync)) return injected;
  return disk.host().SyncFile(handle);
}

// Reads the open file to its end, feeding the checksum and, when `to` is
// open, writing each block there.
int Pass(BoardDisk& disk, FileHandle from, FileHandle to, std::int64_t* size, std::string* checksum) {
  std::vector<char> buffer(kBlock);
  Checksum sum;
  std::int64_t offset = 0;
  for (;;) {
    // Counted for each read, the last one that finds the end included.
    if (int injected = disk.Begin(FileOperation::Read)) return injected;
    std::size_t got = 0;
    // Whatever code the host gives for a failed read, the caller sees access denied.
    if (disk.host().ReadAt(from, offset, buffer.data(), kBlock, &got) != code::kOk)
      return code::kAccessDenied;
    // An empty file ends here in the first round, with size 0 and the checksum of no bytes. The
    // size and checksum are stored only after this end is reached, so a failed pass leaves the
    // caller's values as they were.
    if (got == 0) break;
    sum.Add(buffer.data(), got);
    // ChecksumFile passes -1 for a pass that only reads. A target is written at the same offset as
    // it was read, and a failed write returns the host's own code, unlike a failed read.
    if (to >= 0) {
      if (int injected = disk.Begin(FileOperation::Write)) return injected;
      std::size_t put = 0;
      if (int written = disk.host().WriteAt(to, offset, buffer.data(), got, &put)) return written;
    }
    offset += static_cast<std::int64_t>(got);
  }
  *size = offset;
  *checksum = sum.Hex();
  return code::kOk;
}

}  // namespace

int ChecksumFile(BoardDisk& disk, const std::string& path, std::int64_t* size, std::string* checksum) {
  FileHandle handle = -1;
  if (int opened = OpenCounted(disk, path, OpenMode::ReadOnly, &handle)) return opened;
  // When the pass succeeds but the close fails, size and checksum are already filled in although
  // the result is a failure.
  int result = Pass(disk, handle, -1, size, checksum);
  int closed = CloseCounted(disk, handle);
  return result ? result : closed;
}

int ChecksumUncounted(Disk& disk, const std::string& path, std::string* checksum) {
  FileHandle handle = -1;
  if (int opened = disk.Open(path, OpenMode::ReadOnly, &handle, nullptr)) return opened;
  // Larger blocks than a copy's: fewer calls for the same bytes, and the
  // buffer lives only for the one file.
  constexpr std::size_t kLargeBlock = 1 << 20;
  std::vector<char> buffer(kLargeBlock);
  Checksum sum;
  int result = code::kOk;
  // The same loop as in Pass, but it breaks out instead of returning, so that the one close below
  // serves success and failure alike.
  for (std::int64_t offset = 0;;) {
    std::size_t got = 0;
    if (disk.ReadAt(handle, offset, buffer.data(), kLargeBlock, &got) != code::kOk) {
      result = code::kAccessDenied;
      break;
    }
    if (got == 0) break;
    sum.Add(buffer.data(), got);
    offset += static_cast<std::int64_t>(got);
  }
  const int closed = disk.Close(handle);
  if (result == code::kOk) result = closed;
  // Stored only when the close succeeded too; after any failure the caller's string is unchanged.
  if (result == code::kOk) *checksum = sum.Hex();
  return result;
}

int CopyWithChecksum(BoardDisk& disk, const std::string& from, const std::string& to, std::int64_t* size,
                     std::string* checksum, CopySync sync) {
  FileHandle source = -1;
  if (int opened = OpenCounted(disk, from, OpenMode::ReadOnly, &source)) return opened;
  FileHandle target = -1;
  // The source is already open here and must be closed before leaving. The code of the failed open
  // is returned, whatever that close gives.
  if (int opened = OpenCounted(disk, to, OpenMode::CreateWriteOnly, &target)) {
    CloseCounted(disk, source);
    return opened;
  }
  int result = Pass(disk, source, target, size, checksum);
  // The sync needs the target still open, so it comes before the closes. With Later it is skipped
  // and the caller has to sync.
  if (result == code::kOk && sync == CopySync::Each) result = SyncCounted(disk, target);
  // Both are closed before either result is looked at, so that a failed close of the source does
  // not leave the target open. It also puts the removal of a failed copy after the close of its
  // handle.
  int closedSource = CloseCounted(disk, source);
  int closedTarget = CloseCounted(disk, target);
  if (result == code::kOk) result = closedSource ? closedSource : closedTarget;
  // Not counted: the clean-up after a failure must not fail in its turn.
  if (result != code::kOk) disk.host().Delete(to);
  return result;
}

// Unlike CopyWithChecksum, this removes nothing on failure: the file may stay behind empty or
// partly written. Empty text still counts one Write.
int WriteTextFile(BoardDisk& disk, const std::string& path, const std::string& text) {
  FileHandle handle = -1;
  if (int opened = OpenCounted(disk, path, OpenMode::CreateWriteOnly, &handle)) return opened;
  int result = disk.Begin(FileOperation::Write);
  std::size_t put = 0;
  if (result == code::kOk) result = disk.host().WriteAt(handle, 0, text.data(), text.size(), &put);
  if (result == code::kOk) result = SyncCounted(disk, handle);
  int closed = CloseCounted(disk, handle);
  return result ? result : closed;
}

int ReadTextFile(BoardDisk& disk, const std::string& path, std::string* text) {
  FileHandle handle = -1;
  if (int opened = OpenCounted(disk, path, OpenMode::ReadOnly, &handle)) return opened;
  // Cleared only once the file is open, so a failed open keeps the old text. A later failure
  // leaves the blocks read until then.
  text->clear();
  std::vector<char> buffer(kBlock);
  int result = code::kOk;
  for (std::int64_t offset = 0; result == code::kOk;) {
    result = disk.Begin(FileOperation::Read);
    std::size_t got = 0;
    if (result == code::kOk && disk.host().ReadAt(handle, offset, buffer.data(), kBlock, &got))
      result = code::kAccessDenied;
    if (result != code::kOk || got == 0) break;
    text->append(buffer.data(), got);
    offset += static_cast<std::int64_t>(got);
  }
  int closed = CloseCounted(disk, handle);
  return result ? result : closed;
}

int MakeDirectoryCounted(BoardDisk& disk, const std::string& path) {
  if (int injected = disk.Begin(FileOperation::Create)) return injected;
  return disk.host().MakeDirectory(path);
}

// Works from the path upwards and makes directories on the way back down. With top "/b" and path
// "/b/main/MSG", it first calls itself for "/b/main", which ends at "/b", then makes "main" and
// last "MSG".
int MakeDirectoriesBelow(BoardDisk& disk, const std::string& top, const std::string& path) {
  // The lengths stop the climb at `top`; the texts are not compared, so `path` must lie below
  // `top`. Looking is not counted, only the directories made are.
  if (path.size() <= top.size() || disk.host().Look(path).kind == EntryKind::Directory) return code::kOk;
  if (int made = MakeDirectoriesBelow(disk, top, ParentPath(path))) return made;
  return MakeDirectoryCounted(disk, path);
}

int SetReadOnlyCounted(BoardDisk& disk, const std::string& path, bool readOnly) {
  if (int injected = disk.Begin(FileOperation::Write)) return injected;
  return disk.host().SetReadOnly(path, readOnly);
}

int DeleteCounted(BoardDisk& disk, const std::string& path) {
  if (int injected = disk.Begin(FileOperation::Delete)) return injected;
  return disk.host().Delete(path);
}

int RenameCounted(BoardDisk& disk, const std::string& from, const std::string& to) {
  if (int injected = disk.Begin(FileOperation::Rename)) return injected;
  return disk.host().Rename(from, to);
}

int SyncFileSystemCounted(BoardDisk& disk, const std::string& directory) {
  if (int injected = disk.Begin(FileOperation::Sync)) return injected;
  return disk.host().SyncFileSystem(directory);
}

}  // namespace xbd::migrate
