/*
 * Takes the size from the entry that opening the file fills in, reads that many bytes once from
 * the start, and cuts the result to what arrived.
 */
#include "records/whole_file.h"

#include "records/failure.h"

namespace xbd {

std::string ReadWholeFile(Disk& disk, const std::string& path) {
  std::string bytes;
  FileHandle handle = -1;
  Entry entry;
  if (disk.Open(path, OpenMode::ReadOnly, &handle, &entry) != code::kOk) return bytes;
  bytes.resize(static_cast<std::size_t>(entry.size));
  std::size_t done = 0;
  Ignored(disk.ReadAt(handle, 0, bytes.data(), bytes.size(), &done));  // short on a failure
  bytes.resize(done);
  Ignored(disk.Close(handle));
  return bytes;
}

}  // namespace xbd
