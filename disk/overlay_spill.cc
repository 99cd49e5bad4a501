#include "disk/overlay_spill.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "disk/path_text.h"
#include "disk/result_codes.h"

namespace xbd {

SpillSlots::SpillSlots(Disk& disk, std::vector<std::string> places, std::int64_t fileSizeLimit)
    : disk_(disk), places_(std::move(places)) {
  const auto slot = static_cast<std::int64_t>(kSlotSize);
  // Under a limit smaller than a slot, the chunks are no longer than the
  // limit either: the files they belong to are held to it.
  slotsPerFile_ =
      fileSizeLimit < 0 ? INT64_MAX / slot : (fileSizeLimit / slot > 0 ? fileSizeLimit / slot : 1);
}

SpillSlots::~SpillSlots() {
  for (FileHandle handle : files_) disk_.Close(handle);
}

// A file with no name from the start where the place's file system has
// them; else a name that no other run uses (this process's number, this
// object, and a count of the tries) in a directory that the spill disk
// makes only when the name is free, unlinked as soon as it is open.
int SpillSlots::OpenFileIn(const std::string& place) {
  FileHandle handle = -1;
  if (disk_.CreateUnnamed(place, &handle) == code::kOk) {
    files_.push_back(handle);
    return code::kOk;
  }
  for (int tries = 0; tries < 100; ++tries) {
    std::string directory = ChildPath(place, "xbd-dry-run.");
    directory += std::to_string(::getpid());
    directory += '.';
    directory += std::to_string(reinterpret_cast<std::uintptr_t>(this) & 0xffffff);
    directory += '.';
    directory += std::to_string(attempts_++);
    int made = disk_.MakePrivateDirectory(directory);
    if (made == code::kAccessDenied && disk_.Look(directory).kind != EntryKind::Missing) continue;  // taken
    if (made != code::kOk) return code::kDiskFull;
    const std::string path = ChildPath(directory, "spill");
    int opened = disk_.Open(path, OpenMode::CreateReadWrite, &handle, nullptr);
    if (opened == code::kOk) disk_.Delete(path);
    disk_.RemoveDirectory(directory);
    if (opened != code::kOk) return code::kDiskFull;
    files_.push_back(handle);
    return code::kOk;
  }
  return code::kDiskFull;
}

int SpillSlots::OpenFile() {
  while (!exhausted()) {
    if (OpenFileIn(places_[place_]) == code::kOk) return code::kOk;
    MoveOn();
  }
  return code::kDiskFull;
}

void SpillSlots::MoveOn() {
  ++place_;
  // No slot of the files there is handed out again; what they hold
  // still reads.
  firstWritable_ = files_.size();
  next_ = static_cast<std::int64_t>(files_.size()) * slotsPerFile_;
  free_.clear();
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

void SpillSlots::Give(std::int64_t slot) {
  if (slot / slotsPerFile_ >= static_cast<std::int64_t>(firstWritable_)) free_.push_back(slot);
}

bool SpillSlots::Place(std::int64_t slot, FileHandle* handle, std::int64_t* offset) const {
  const std::int64_t file = slot / slotsPerFile_;
  if (slot < 0 || file >= static_cast<std::int64_t>(files_.size())) return false;
  *handle = files_[static_cast<std::size_t>(file)];
  *offset = (slot % slotsPerFile_) * static_cast<std::int64_t>(kSlotSize);
  return true;
}

int SpillSlots::WriteHere(std::int64_t slot, std::size_t at, const void* data, std::size_t size) {
  FileHandle handle = -1;
  std::int64_t offset = 0;
  if (slot / slotsPerFile_ < static_cast<std::int64_t>(firstWritable_)) return code::kDiskFull;
  if (!Place(slot, &handle, &offset)) return code::kDiskFull;
  std::size_t done = 0;
  int written = disk_.WriteAt(handle, offset + static_cast<std::int64_t>(at), data, size, &done);
  return written == code::kOk && done == size ? code::kOk : code::kDiskFull;
}

int SpillSlots::Write(std::int64_t* slot, std::size_t at, const void* data, std::size_t size) {
  if (WriteHere(*slot, at, data, size) == code::kOk) return code::kOk;
  // The place is full or refuses: the slot moves on, with what it held
  // before `at`, to the next place that takes it.
  std::vector<char> held(at);
  if (Read(*slot, 0, held.data(), at) != code::kOk) return code::kDiskFull;
  std::int64_t failed = *slot;
  while (true) {
    // The place of the slot that failed takes nothing more.
    if (failed / slotsPerFile_ >= static_cast<std::int64_t>(firstWritable_)) MoveOn();
    std::int64_t moved = -1;
    if (Take(&moved) != code::kOk) return code::kDiskFull;
    if (WriteHere(moved, 0, held.data(), at) == code::kOk && WriteHere(moved, at, data, size) == code::kOk) {
      // The old slot lies in a place that failed: it is not handed out again.
      *slot = moved;
      return code::kOk;
    }
    failed = moved;
  }
}

int SpillSlots::Read(std::int64_t slot, std::size_t at, void* data, std::size_t size) {
  if (size == 0) return code::kOk;
  FileHandle handle = -1;
  std::int64_t offset = 0;
  if (!Place(slot, &handle, &offset)) return code::kAccessDenied;
  std::size_t done = 0;
  int read = disk_.ReadAt(handle, offset + static_cast<std::int64_t>(at), data, size, &done);
  // A slot reads as zeros past what was written to it (a hole).
  if (read == code::kOk && done < size)
    std::fill(static_cast<char*>(data) + done, static_cast<char*>(data) + size, '\0');
  return read == code::kOk ? code::kOk : code::kAccessDenied;
}

}  // namespace xbd
