// RealDisk: the host's files, through its system calls. The only code of
// the programs that calls the host's file functions.
#pragma once

#include "disk/disk.h"
#include "disk/real_disk_sync_ahead.h"

namespace xbd {

class RealDisk : public Disk {
 public:
  // With `skipSync`, the syncs are left out (XBD_SKIP_SYNC; see
  // records/stable_storage.h).
  explicit RealDisk(bool skipSync) : skipSync_(skipSync) {}

  // The largest file this process may write (RLIMIT_FSIZE), -1 for no
  // limit: what a rehearsal on another disk must hold its files to.
  static std::int64_t FileSizeLimit();

  int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) override;
  std::string WhyOpenFails(const std::string& path, OpenMode mode) override;
  int ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
             std::size_t* done) override;
  int WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
              std::size_t* done) override;
  int Size(FileHandle handle, std::int64_t* size) override;
  int SyncFile(FileHandle handle) override;
  int StartWriteBack(FileHandle handle) override;
  int Close(FileHandle handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Delete(const std::string& path) override;
  int MakeDirectory(const std::string& path) override;
  int MakePrivateDirectory(const std::string& path) override;
  int CreateUnnamed(const std::string& directory, FileHandle* handle) override;
  int MayChangeNamesIn(const std::string& directory) override;
  int RemoveDirectory(const std::string& path) override;
  int List(const std::string& directory, std::vector<std::string>* names) override;
  Entry Look(const std::string& path) override;
  int SetReadOnly(const std::string& path, bool readOnly) override;
  int SyncFileSystem(const std::string& directory) override;
  int FreeSpace(const std::string& directory, std::int64_t* bytes) override;
  std::string CurrentDirectory() override;
  std::string RealPath(const std::string& path) override;

 private:
  bool skipSync_;
  SyncAhead syncAhead_;  // the syncs of files written, made while the program goes on
};

}  // namespace xbd
