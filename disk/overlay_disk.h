// OverlayDisk: a disk that changes nothing of the disk below it, for a
// rehearsal (--dry-run). Every create, write, rename, delete and directory
// change is kept apart in the overlay; everything the overlay has not
// changed reads through to the base disk, directory listings included, so
// that a later step sees what an earlier one would have done. What the
// base refuses (a missing directory, a special file, an open the host does
// not allow) the overlay refuses with the same code.
//
// A base file is copied a chunk at a time, as it is written. New contents
// stay in memory up to Options.memoryLimit in all; past it the largest
// files move to a spill file on the spill disk (overlay_spill.h), and what
// they are written later goes there at once, so that a rehearsal of a
// large board needs little more memory than a real run. A spill file has
// no name, or loses it as soon as it is open, so that nothing of it
// outlives the process, however it ends. Where no spill place takes the
// contents, they stay in memory up to Options.memoryBound; past it the
// overlay is out of room (Options.outOfRoom), never a failed write that a
// real run would not have.
//
// Directories are made and removed, not renamed (the programs rename data
// files only): the rename of a directory is refused with 5. Paths are
// kept as given, made absolute with "." and ".." walked: a file that two
// paths reach through a symbolic link to a directory is two names here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "disk/disk.h"

namespace xbd {

class OverlayDisk : public Disk {
 public:
  struct Options {
    // The directories in which the spill files are made, on the spill
    // disk, tried in turn (TMPDIR, then /tmp): when one cannot take them,
    // the next is used.
    std::vector<std::string> spillPlaces = {"/tmp"};
    // The bytes kept in memory in all before contents move to spill files.
    std::size_t memoryLimit = std::size_t{2} << 20;
    // When no spill place takes them, contents stay in memory up to this;
    // past it the overlay is out of room.
    std::size_t memoryBound = std::size_t{8} << 20;
    // Called when the overlay is out of room, to end the rehearsal (it
    // does not return); without one, the write fails with 101.
    std::function<void()> outOfRoom;
    // The largest file the host lets this process write (RLIMIT_FSIZE), so
    // that a write past it fails as it would in a real run; -1 for none.
    std::int64_t fileSizeLimit = -1;
  };

  // Neither disk is changed through `base`; `spill` holds the spill files.
  OverlayDisk(Disk& base, Disk& spill, Options options);
  ~OverlayDisk() override;

  // What the overlay holds against the base, one entry per host path that
  // the run created, wrote, renamed or removed. The paths are views of the
  // overlay's own, valid until it changes again: a large board's changes
  // are told without a copy of each path.
  struct Change {
    std::string_view path;         // absolute host path
    Entry before;                  // the base's entry (kind Missing when none)
    Entry after;                   // the overlay's (kind Missing when gone)
    std::string_view renamedFrom;  // the path whose file now has this name, else ""
    std::string_view renamedTo;    // the name the base's file went to, else ""
    bool written = false;          // its contents differ from what the name held
    std::uint64_t order = 0;       // when the run first touched the path: 1, 2, ...
  };
  // Each change in the order first touched, worked out as it is visited.
  void ForEachChange(const std::function<void(const Change&)>& visit);
  // The change at one path: false when the run left nothing there to tell.
  bool ChangeAt(std::string_view path, Change* change);
  // All of them, in that order.
  std::vector<Change> Changes();

  // The base disk, for reading what a file held before the run.
  Disk& base() { return base_; }
  // The bytes of new contents held in memory now (the rest are spilled).
  std::size_t BytesInMemory() const;

  int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) override;
  std::string WhyOpenFails(const std::string& path, OpenMode mode) override;
  int ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
             std::size_t* done) override;
  int WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
              std::size_t* done) override;
  int Size(FileHandle handle, std::int64_t* size) override;
  int SyncFile(FileHandle handle) override;
  int Close(FileHandle handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Delete(const std::string& path) override;
  int MakeDirectory(const std::string& path) override;
  int RemoveDirectory(const std::string& path) override;
  int List(const std::string& directory, std::vector<std::string>* names) override;
  Entry Look(const std::string& path) override;
  int SyncFileSystem(const std::string& directory) override;
  std::string CurrentDirectory() override;
  std::string RealPath(const std::string& path) override;
  int FreeSpace(const std::string& directory, std::int64_t* bytes) override;

 private:
  class State;
  Disk& base_;
  std::unique_ptr<State> state_;
};

}  // namespace xbd
