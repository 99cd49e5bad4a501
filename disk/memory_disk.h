// MemoryDisk: a tree of directories and files held in memory, for unit
// tests of the layers above the disk: no temporary directory, no chdir.
// Paths are absolute ("/" separated); the current directory is "/" until
// a test sets another. A directory's change times tick with every change
// in it, as the host's do.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "disk/disk.h"

namespace xbd {

class MemoryDisk : public Disk {
 public:
  MemoryDisk();

  // Test set-up: each makes the directories on the way as needed.
  void AddDirectory(const std::string& path);
  void AddFile(const std::string& path, const std::string& bytes, bool ownerWritable = true);
  void AddOther(const std::string& path);  // a FIFO, socket or device
  void SetCurrentDirectory(const std::string& path) { current_ = path; }
  // The bytes of a file, "" when there is none.
  std::string Contents(const std::string& path) const;
  // Every path with its bytes ("/" ending the path of a directory, "?" of
  // anything else): two snapshots tell whether anything changed.
  std::map<std::string, std::string> Snapshot() const;
  // The number of files open now.
  std::size_t OpenHandles() const;
  // What FreeSpace tells; a terabyte until a test sets another.
  void SetFreeSpace(std::int64_t bytes) { freeSpace_ = bytes; }

  int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) override;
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
  int SetReadOnly(const std::string& path, bool readOnly) override;
  int SyncFileSystem(const std::string& directory) override;
  int FreeSpace(const std::string& directory, std::int64_t* bytes) override;
  std::string CurrentDirectory() override { return current_; }
  std::string RealPath(const std::string& path) override;

 private:
  struct Node {
    EntryKind kind = EntryKind::Regular;
    std::string bytes;
    bool ownerWritable = true;
    std::uint64_t inode = 0;
    std::int64_t changed = 0;
  };
  struct OpenFile {
    std::string path;  // "" once closed
    bool writable = false;
    bool append = false;
    std::int64_t position = 0;
  };

  std::string Absolute(const std::string& path) const;
  Node* Find(const std::string& absolute);
  // Makes a node, and the directories up to it; ticks its parent.
  Node& Make(const std::string& absolute, EntryKind kind);
  void Touch(const std::string& absolute);  // its parent directory changed
  Node* HandleNode(FileHandle handle, bool forWriting);

  std::map<std::string, Node> nodes_;  // by absolute path, "/" the root
  std::vector<OpenFile> open_;         // by handle
  std::string current_ = "/";
  std::int64_t clock_ = 1;
  std::uint64_t nextInode_ = 1;
  std::int64_t freeSpace_ = std::int64_t{1} << 40;
};

}  // namespace xbd
