// Reads, writes and closes in the overlay: a base file is read through
// until written, its chunks copied on the first write.
#include "disk/overlay_state.h"

namespace xbd {

int OverlayDisk::State::ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
                               std::size_t* done) {
  *done = 0;
  OverlayHandle* open = handles_.Find(handle);
  if (open == nullptr || !open->readable() || offset < 0) return code::kAccessDenied;
  OverlayFile& file = *open->file();
  OverlayContents::Base from;
  if (int got = file.BaseOf(base_, &from)) return got;
  return file.contents().Read(from, memory_.spill(), offset, data, size, done);
}

int OverlayDisk::State::WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
                                std::size_t* done) {
  *done = 0;
  OverlayHandle* open = handles_.Find(handle);
  if (open == nullptr || !open->writable()) return code::kNotOpen;
  std::shared_ptr<OverlayFile> file = open->file();
  OverlayContents& contents = file->contents();
  const std::int64_t at = open->append() ? contents.size() : offset < 0 ? open->position() : offset;
  // What the host's limit on a file's size lets through: up to it, and
  // then a failed write, as the host's write loop meets it.
  std::size_t allowed = size;
  if (fileSizeLimit_ >= 0 && at + static_cast<std::int64_t>(size) > fileSizeLimit_)
    allowed = at < fileSizeLimit_ ? static_cast<std::size_t>(fileSizeLimit_ - at) : 0;
  int result = code::kOk;
  if (allowed > 0) {
    // Past the memory's room the rehearsal is out of room, not the run.
    if (!memory_.Admits(contents, allowed)) {
      if (outOfRoom_) outOfRoom_();
      return code::kDiskFull;
    }
    OverlayContents::Base from;
    if (file->BaseOf(base_, &from) != code::kOk) return code::kDiskFull;
    memory_.Forget(contents);
    result = contents.Write(from, memory_.spill(), at, data, allowed, done);
    memory_.Remember(contents);
    if (result != code::kOk) result = code::kDiskFull;
    if (*done > 0) {
      file->Written(names_.Tick());
      if (!file->path().empty()) names_.Note(std::string(file->path()));
    }
  }
  if (offset < 0 || open->append()) open->MoveTo(at + static_cast<std::int64_t>(*done));
  if (result == code::kOk && allowed < size) result = code::kDiskFull;
  return result;
}

int OverlayDisk::State::Size(FileHandle handle, std::int64_t* size) {
  OverlayHandle* open = handles_.Find(handle);
  if (open == nullptr) return code::kNotOpen;
  *size = open->file()->contents().size();
  return code::kOk;
}

int OverlayDisk::State::Close(FileHandle handle) {
  if (handles_.Find(handle) == nullptr) return code::kNotOpen;
  std::shared_ptr<OverlayFile> file = handles_.Close(handle);
  if (file->handles() > 0) return code::kOk;
  file->CloseBase(base_);
  // A base file that was only read needs no slot any more.
  if (!file->written() && file->path() == file->origin() && !file->path().empty()) {
    const std::string key(file->path());
    const OverlaySlot* slot = names_.SlotAt(key);
    if (slot != nullptr && slot->file() == file && !slot->hides()) {
      // Its names go with the slot; nothing holds the file after this.
      file->Unnamed();
      names_.Erase(key);
    }
  }
  if (file.use_count() == 1) Drop(*file);
  return code::kOk;
}

void OverlayDisk::State::Drop(OverlayFile& file) {
  memory_.Forget(file.contents());
  file.contents().Release(memory_.spill());
}

}  // namespace xbd
