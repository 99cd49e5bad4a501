/*
 * Lets the host directory of a DOS name stand for its whole file system, both to sync it and to
 * compare devices.
 */
#include "records/stable_storage.h"

#include <set>

#include "records/dos_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd {
namespace {

// The host directory that holds a DOS name, or a code.
HostPath DirectoryOf(BoardDisk& disk, std::string_view dosName) {
  std::string directory, last;
  SplitDosName(dosName, &directory, &last);
  // A bare "USER.XBD" has no directory part, so "." is resolved instead.
  return ResolveDosPath(disk, directory.empty() ? "." : directory);
}

}  // namespace

int SyncFileSystem(BoardDisk& disk, std::string_view dosName) {
  if (int injected = disk.Begin(FileOperation::Sync)) return injected;
  // Appends still pending in open record files would otherwise miss the sync.
  RecordFile::FlushAll(disk);
  HostPath directory = DirectoryOf(disk, dosName);
  if (directory.code) return directory.code;
  return disk.host().SyncFileSystem(directory.path);
}

std::vector<std::string> OnePerFileSystem(BoardDisk& disk, const std::vector<std::string>& dosNames) {
  std::vector<std::string> chosen;
  std::set<std::uint64_t> devices;
  for (const std::string& name : dosNames) {
    HostPath directory = DirectoryOf(disk, name);
    Entry entry;
    if (directory.code == 0) entry = disk.host().Look(directory.path);
    // A missing directory is kept before its device is recorded, so several unresolved names all
    // stay.
    if (entry.kind == EntryKind::Missing || devices.insert(entry.device).second) chosen.push_back(name);
  }
  return chosen;
}

}  // namespace xbd
