#include "disk/overlay_spill.h"

#include <unistd.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "disk/path_text.h"
#include "disk/result_codes.h"

namespace xbd {

SpillSlots::SpillSlots(Disk& disk, std::string parent, std::int64_t fileSizeLimit)
    : disk_(disk), parent_(std::move(parent)) {
  const auto slot = static_cast<std::int64_t>(kSlotSize);
  // Under a limit smaller than a slot, the chunks are no longer than the
  // limit either: the files they belong to are held to it.
  slotsPerFile_ =
      fileSizeLimit < 0 ? INT64_MAX / slot : (fileSizeLimit / slot > 0 ? fileSizeLimit / slot : 1);
}

SpillSlots::~SpillSlots() {
  for (FileHandle handle : files_) disk_.Close(handle);
}

// A name that no other run uses: this process's number, this object, and
// a count of the tries, in a directory that the spill disk makes only when
// the name is free.
int SpillSlots::OpenFile() {
  for (int tries = 0; tries < 100; ++tries) {
    std::string directory = ChildPath(parent_, "xbd-dry-run.");
    directory += std::to_string(::getpid());
    directory += '.';
    directory += std::to_string(reinterpret_cast<std::uintptr_t>(this) & 0xffffff);
    directory += '.';
    directory += std::to_string(attempts_++);
    int made = disk_.MakePrivateDirectory(directory);
    if (made == code::kAccessDenied) continue;  // taken
    if (made != code::kOk) return code::kDiskFull;
    const std::string path = ChildPath(directory, "spill");
    FileHandle handle = -1;
    int opened = disk_.Open(path, OpenMode::CreateReadWrite, &handle, nullptr);
    if (opened == code::kOk) disk_.Delete(path);
    disk_.RemoveDirectory(directory);
    if (opened != code::kOk) return code::kDiskFull;
    files_.push_back(handle);
    return code::kOk;
  }
  return code::kDiskFull;
}

int SpillSlots::Take(std::int64_t* slot) {
  if (!free_.empty()) {
    *slot = free_.back();
    free_.pop_back();
    return code::kOk;
  }
  if (next_ / slotsPerFile_ >= static_cast<std::int64_t>(files_.size()))
    if (int opened = OpenFile()) return opened;
  *slot = next_++;
  return code::kOk;
}

void SpillSlots::Give(std::int64_t slot) { free_.push_back(slot); }

bool SpillSlots::Place(std::int64_t slot, FileHandle* handle, std::int64_t* offset) const {
  const std::int64_t file = slot / slotsPerFile_;
  if (slot < 0 || file >= static_cast<std::int64_t>(files_.size())) return false;
  *handle = files_[static_cast<std::size_t>(file)];
  *offset = (slot % slotsPerFile_) * static_cast<std::int64_t>(kSlotSize);
  return true;
}

int SpillSlots::Write(std::int64_t slot, std::size_t at, const void* data, std::size_t size) {
  FileHandle handle = -1;
  std::int64_t offset = 0;
  if (!Place(slot, &handle, &offset)) return code::kDiskFull;
  std::size_t done = 0;
  int written = disk_.WriteAt(handle, offset + static_cast<std::int64_t>(at), data, size, &done);
  return written == code::kOk && done == size ? code::kOk : code::kDiskFull;
}

int SpillSlots::Read(std::int64_t slot, std::size_t at, void* data, std::size_t size) {
  FileHandle handle = -1;
  std::int64_t offset = 0;
  if (!Place(slot, &handle, &offset)) return code::kAccessDenied;
  std::size_t done = 0;
  int read = disk_.ReadAt(handle, offset + static_cast<std::int64_t>(at), data, size, &done);
  return read == code::kOk && done == size ? code::kOk : code::kAccessDenied;
}

}  // namespace xbd
