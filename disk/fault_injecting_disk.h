// FaultInjectingDisk: a seam for the fault-injection tests, around any
// disk. It numbers the file operations of a run from 1 (each operation of
// a record or text file, each COPY, rename, delete and sync counts once:
// Disk::Begin) and fails the planned one with the planned code, changing
// nothing; every other call goes to the wrapped disk as it is (the wrapped
// disk's own Begin is not asked: only a fault injector fails operations). It can also
// tell how many operations a run made, so that a test can sweep the plan
// over a whole clean run, and list their kinds (FileOperation), so that
// the sweep can fail each one with the codes that its kind meets.
#pragma once

#include <cstdint>
#include <string>

#include "disk/disk.h"

namespace xbd {

class FaultInjectingDisk : public Disk {
 public:
  struct Plan {
    std::int64_t failAt = 0;  // the operation that fails, 0 for none
    int code = 0;             // with this code
    bool listKinds = false;   // keep the kind of every operation
  };

  FaultInjectingDisk(Disk& inner, Plan plan)
      : inner_(inner), plan_(plan) {}

  // The plan that XBD_FAIL_AT=N:CODE and XBD_LIST_OPERATIONS ask for.
  // None of the variables is meant for operators; without them the
  // wrapper only counts.
  static Plan PlanFromEnvironment();

  const std::string& kinds() const { return kinds_; }
  // Writes the count where XBD_COUNT_OPERATIONS asks, and the kinds where
  // XBD_LIST_OPERATIONS asks, through `disk`: the real one, also when the
  // wrapped disk is a rehearsal's overlay, which keeps what it is given.
  void ReportToEnvironment(Disk& disk);

  int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) override {
    return inner_.Open(path, mode, handle, entry);
  }
  std::string WhyOpenFails(const std::string& path, OpenMode mode) override {
    return inner_.WhyOpenFails(path, mode);
  }
  int ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
             std::size_t* done) override {
    return inner_.ReadAt(handle, offset, data, size, done);
  }
  int WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
              std::size_t* done) override {
    return inner_.WriteAt(handle, offset, data, size, done);
  }
  int Size(FileHandle handle, std::int64_t* size) override { return inner_.Size(handle, size); }
  int SyncFile(FileHandle handle) override { return inner_.SyncFile(handle); }
  int StartWriteBack(FileHandle handle) override { return inner_.StartWriteBack(handle); }
  int Close(FileHandle handle) override { return inner_.Close(handle); }
  int Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  int Delete(const std::string& path) override { return inner_.Delete(path); }
  int MakeDirectory(const std::string& path) override { return inner_.MakeDirectory(path); }
  int MakePrivateDirectory(const std::string& path) override {
    return inner_.MakePrivateDirectory(path);
  }
  int MayChangeNamesIn(const std::string& directory) override {
    return inner_.MayChangeNamesIn(directory);
  }
  int RemoveDirectory(const std::string& path) override {
    return inner_.RemoveDirectory(path);
  }
  int List(const std::string& directory, std::vector<std::string>* names) override {
    return inner_.List(directory, names);
  }
  Entry Look(const std::string& path) override { return inner_.Look(path); }
  int SetReadOnly(const std::string& path, bool readOnly) override {
    return inner_.SetReadOnly(path, readOnly);
  }
  int SyncFileSystem(const std::string& directory) override {
    return inner_.SyncFileSystem(directory);
  }
  int FreeSpace(const std::string& directory, std::int64_t* bytes) override {
    return inner_.FreeSpace(directory, bytes);
  }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  std::string RealPath(const std::string& path) override { return inner_.RealPath(path); }

 private:
  // The planned failure, and each operation while the kinds are listed;
  // the operations between only count (Disk::Begin).
  int Notable(FileOperation operation) override;

  Disk& inner_;
  Plan plan_;
  std::string kinds_;
};

}  // namespace xbd
