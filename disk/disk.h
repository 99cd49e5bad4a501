// Disk: every access of the programs to the host's files goes through
// this interface, abstract so that it can be mocked out for tests.
// RealDisk (real_disk.h) is the host's, MemoryDisk (memory_disk.h) holds a
// file tree in memory for unit tests, and OverlayDisk (overlay_disk.h)
// keeps a rehearsal's changes apart from the disk below it. The record
// layer counts and fails operations above this interface
// (records/board_disk.h).
//
// Host paths in, DOS result codes out (see result_codes.h): 2 for a
// missing file, 3 for a missing directory, 4 for too many open files, 5
// for access denied, 101 for a write that the disk did not take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xbd {

enum class EntryKind { Missing, Regular, Directory, Other };

// What the disk says of a name (following symbolic links): its kind, and
// for an existing entry its size, owner-write bit (the DOS read-only
// attribute, which the library checks itself, also for root), and the
// identity and change times that tell a directory's listing is still true.
struct Entry {
  EntryKind kind = EntryKind::Missing;
  bool ownerWritable = false;  // beside the kind, where it takes no room of its own
  std::int64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;   // nanoseconds
};

enum class OpenMode {
  ReadOnly,
  ReadWrite,
  AppendOnly,       // writes go to the end
  CreateReadWrite,  // created, or an existing file emptied
  CreateWriteOnly,
};

using FileHandle = int;

class Disk {
 public:
  Disk() = default;
  virtual ~Disk() = default;
  Disk(const Disk&) = delete;
  Disk& operator=(const Disk&) = delete;

  // Opens a regular file without ever waiting (a FIFO with no other end
  // would wait for ever): 5 for anything else, else the code of the open's
  // failure. Gives the handle, and what the open file is when `entry` is
  // not null.
  virtual int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) = 0;
  // The host's own words for why the file at `path` does not open in
  // `mode` (ReadOnly or ReadWrite only: nothing is created or emptied),
  // for an operator told that it cannot be opened; "" when it opens (it is
  // closed at once) or the disk has no words of its own.
  virtual std::string WhyOpenFails(const std::string& /*path*/, OpenMode /*mode*/) { return ""; }
  // Reads up to `size` bytes at `offset`, fewer only at the end of the
  // file or on a failure; *done tells how many. 0, or 5 on a failure.
  virtual int ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
                     std::size_t* done) = 0;
  // Writes all of `size` bytes at `offset`, or at the file's position
  // (its end for AppendOnly) when `offset` is negative; *done tells how
  // many it took. 0, or 101 (103 for a handle that is not open).
  virtual int WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
                      std::size_t* done) = 0;
  virtual int Size(FileHandle handle, std::int64_t* size) = 0;
  // Puts the file on stable storage; 101 when that fails.
  virtual int SyncFile(FileHandle handle) = 0;
  // Asks the disk to start writing the file's bytes out now, without
  // waiting for it: a hint for a file that is written whole and about to
  // be closed, so that a later sync finds less to do. Promises nothing; a
  // sync still decides. 0, or the code of a disk that cannot take the hint
  // for this file, which changes nothing and which callers may ignore. Not
  // a file operation of the fault-injection seam (no Begin).
  virtual int StartWriteBack(FileHandle) { return 0; }
  // 0, or the code of a write that the close reported failed.
  virtual int Close(FileHandle handle) = 0;

  // Renames, never replacing: 5 when `to` exists, 2 when `from` is
  // missing, 3 when a directory is.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Delete(const std::string& path) = 0;
  // Makes one directory in an existing one: 3 when the parent is missing
  // or no directory, 5 when the name is taken or the host refuses.
  virtual int MakeDirectory(const std::string& path) = 0;
  // The same, for a directory only this user may enter (the overlay's
  // spill files); a disk without permissions makes a plain one.
  virtual int MakePrivateDirectory(const std::string& path) { return MakeDirectory(path); }
  // Opens a new file for reading and writing that has no name in the
  // directory and never had one (the overlay's spill files), so that
  // nothing of it can be left behind; 5 where the host or its file system
  // cannot make one (the caller then makes and unlinks a named file).
  virtual int CreateUnnamed(const std::string&, FileHandle*) { return 5; }
  // 0 when this process may make, rename and remove names in the
  // directory, else what such a change would fail with (5: no write
  // permission, a read-only file system). Asked by a disk that makes the
  // change elsewhere (the overlay); a disk without permissions allows all.
  virtual int MayChangeNamesIn(const std::string&) { return 0; }
  // Removes an empty directory: 3 when it is missing, 5 when it holds
  // anything, is no directory or the host refuses.
  virtual int RemoveDirectory(const std::string& path) = 0;
  // The names in a directory, without "." and "..", in no order; 3 when it
  // cannot be read.
  virtual int List(const std::string& directory, std::vector<std::string>* names) = 0;
  virtual Entry Look(const std::string& path) = 0;
  // Sets or clears the DOS read-only attribute of a file (the owner-write
  // bit that Look tells; setting it clears every write bit): a backup
  // keeps it and a restore puts it back. 2 when the file is missing, 5
  // when the host refuses; a disk that cannot change it refuses.
  virtual int SetReadOnly(const std::string& /*path*/, bool /*readOnly*/) { return 5; }
  // Puts everything written to the file system that holds the directory
  // on stable storage; 101 when the file system reports a failed write.
  virtual int SyncFileSystem(const std::string& directory) = 0;
  // The bytes free for this process on the file system that holds the
  // directory; 3 when the directory cannot be looked at.
  virtual int FreeSpace(const std::string& directory, std::int64_t* bytes) = 0;

  // The absolute path of the current directory, "." when it has none.
  virtual std::string CurrentDirectory() = 0;
  // The absolute path without symbolic links, "" when it does not exist.
  virtual std::string RealPath(const std::string& path) = 0;
};

}  // namespace xbd
