/*
 * Copies one file onto another name and compares two files byte for byte, block by block through
 * the board disk's host. Each entry point first counts its operation with Begin, which may return
 * an injected failure before any file is touched; then names are resolved to host paths, the files
 * opened, their contents worked through and the handles closed. Failures come back as DOS result
 * codes, 0 meaning success. A copy counts a second operation for its sync, and removes its target
 * when a step after the opens fails.
 */
#include "records/file_copy.h"

#include <cstring>
#include <vector>

#include "records/dos_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::hostfile {
namespace {

constexpr std::size_t kBlock = 1 << 16;

// Copies the open source into the open target; 0 or a DOS code.
int CopyContents(BoardDisk& disk, FileHandle from, FileHandle to) {
  std::vector<char> buffer(kBlock);
  for (std::int64_t offset = 0;;) {
    std::size_t got = 0;
    if (disk.host().ReadAt(from, offset, buffer.data(), kBlock, &got) != code::kOk)
      return code::kAccessDenied;
    if (got == 0) return code::kOk;
    std::size_t put = 0;
    if (int result = disk.host().WriteAt(to, offset, buffer.data(), got, &put)) return result;
    // Moves on by what was read, so a short read leaves no gap; only a read of 0 bytes ends the
    // copy.
    offset += static_cast<std::int64_t>(got);
  }
}

// Compares two open files to their ends.
int CompareContents(BoardDisk& disk, FileHandle first, FileHandle second, bool* same) {
  // *same is set only once both files end together, so the caller must have cleared it. Two equal
  // files of 70000 bytes match on 65536 bytes, then on 4464, and the third round reads 0 from
  // both.
  std::vector<char> a(kBlock), b(kBlock);
  for (std::int64_t offset = 0;; offset += static_cast<std::int64_t>(kBlock)) {
    std::size_t gotA = 0, gotB = 0;
    if (disk.host().ReadAt(first, offset, a.data(), kBlock, &gotA) != code::kOk ||
        disk.host().ReadAt(second, offset, b.data(), kBlock, &gotB) != code::kOk)
      return code::kReadPastEnd;
    if (gotA != gotB || std::memcmp(a.data(), b.data(), gotA) != 0) return code::kOk;
    if (gotA == 0) {
      *same = true;
      return code::kOk;
    }
  }
}

// Device and inode decide, so two spellings or two hard links of one file count as the same; a
// missing entry matches nothing.
bool SameFile(BoardDisk& disk, const std::string& a, const std::string& b) {
  Entry ea = disk.host().Look(a), eb = disk.host().Look(b);
  return ea.kind != EntryKind::Missing && eb.kind != EntryKind::Missing && ea.device == eb.device &&
         ea.inode == eb.inode;
}

}  // namespace

int CopyFile(BoardDisk& disk, std::string_view fromDosName, std::string_view toDosName) {
  if (int injected = disk.Begin(FileOperation::Copy)) return injected;
  if (fromDosName.empty()) return code::kFileNotFound;
  HostPath from = ResolveDosPath(disk, fromDosName);
  if (from.code) return from.code;
  if (!from.exists || IsDirectory(disk, from.path)) return code::kFileNotFound;
  if (toDosName.empty()) return code::kPathNotFound;
  HostPath to = ResolveDosPath(disk, toDosName);
  if (to.code) return to.code;
  // Must come before the target is opened: that open empties an existing file, which would destroy
  // the source if both names lead to it.
  if (to.exists && (IsProtected(disk, to.path) || SameFile(disk, from.path, to.path)))
    return code::kAccessDenied;

  // Neither open waits: a FIFO at either end is code 5.
  FileHandle source = -1;
  if (int opened = disk.host().Open(from.path, OpenMode::ReadOnly, &source, nullptr)) return opened;
  FileHandle target = -1;
  if (int opened = disk.host().Open(to.path, OpenMode::CreateWriteOnly, &target, nullptr)) {
    disk.host().Close(source);
    return opened;
  }
  if (!to.exists) NoteCreated(disk, to.path);
  int result = CopyContents(disk, source, target);
  // The copy is on disk before it counts as made: the caller may delete
  // the source next.
  if (result == code::kOk) {
    if (int injected = disk.Begin(FileOperation::Sync))
      result = injected;
    else
      result = disk.host().SyncFile(target);
  }
  disk.host().Close(source);
  int closed = disk.host().Close(target);
  if (result == code::kOk) result = closed;
  // The first failure is the code returned, even when the removal fails too. The removal is noted
  // only once the host has made it.
  if (result != code::kOk && disk.host().Delete(to.path) == code::kOk) NoteRemoved(disk, to.path);
  return result;
}

namespace {

// The comparison once the operation is counted and both names resolved.
int CompareResolved(BoardDisk& disk, const HostPath& first, const HostPath& second, bool* same) {
  // -1 marks a handle not opened. The loop stops at the first failure, so the first file's code
  // wins, and the closing loop still releases the first handle when the second open fails.
  FileHandle handles[2] = {-1, -1};
  int result = code::kOk;
  const HostPath* hosts[2] = {&first, &second};
  for (int i = 0; i < 2 && result == code::kOk; ++i) {
    const HostPath& host = *hosts[i];
    if (host.code)
      result = host.code;
    else if (!host.exists || IsDirectory(disk, host.path))
      result = code::kFileNotFound;
    else  // only read; a FIFO must not make the comparison wait for a writer
      result = disk.host().Open(host.path, OpenMode::ReadOnly, &handles[i], nullptr);
  }
  if (result == code::kOk) result = CompareContents(disk, handles[0], handles[1], same);
  for (FileHandle handle : handles)
    if (handle >= 0) disk.host().Close(handle);
  return result;
}

}  // namespace

int CompareFiles(BoardDisk& disk, std::string_view firstDosName, std::string_view secondDosName, bool* same) {
  *same = false;
  if (int injected = disk.Begin(FileOperation::Read)) return injected;
  if (firstDosName.empty()) return code::kFileNotFound;
  const HostPath first = ResolveDosPath(disk, firstDosName);
  HostPath second;
  // An empty second name is kept as a code instead of returned here, so that a failure of the
  // first name is still the one reported: a missing directory there gives 3, not 2.
  if (secondDosName.empty())
    second.code = code::kFileNotFound;
  else
    second = ResolveDosPath(disk, secondDosName);
  return CompareResolved(disk, first, second, same);
}

int CompareFiles(BoardDisk& disk, const HostPath& first, const HostPath& second, bool* same) {
  *same = false;
  if (int injected = disk.Begin(FileOperation::Read)) return injected;
  return CompareResolved(disk, first, second, same);
}

}  // namespace xbd::hostfile
