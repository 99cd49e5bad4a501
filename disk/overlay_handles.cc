/*
 * Gives out handle numbers that are indexes into a vector, the last one closed reused first: after
 * closing 1 and then 0, Open gives 0, then 1.
 */
#include "disk/overlay_handles.h"

#include <utility>

namespace xbd {

OverlayHandle::OverlayHandle(std::shared_ptr<OverlayFile> file, OpenMode mode)
    : file_(std::move(file)),
      readable_(mode == OpenMode::ReadOnly || mode == OpenMode::ReadWrite ||
                mode == OpenMode::CreateReadWrite),
      writable_(mode != OpenMode::ReadOnly),
      append_(mode == OpenMode::AppendOnly) {}

FileHandle OverlayHandles::Open(std::shared_ptr<OverlayFile> file, OpenMode mode) {
  // Must come before the move, which leaves `file` null.
  file->Opened();
  OverlayHandle opened(std::move(file), mode);
  if (free_.empty()) {
    handles_.push_back(std::move(opened));
    return static_cast<FileHandle>(handles_.size() - 1);
  }
  const FileHandle handle = free_.back();
  free_.pop_back();
  handles_[static_cast<std::size_t>(handle)] = std::move(opened);
  return handle;
}

std::shared_ptr<OverlayFile> OverlayHandles::Close(FileHandle handle) {
  OverlayHandle& open = handles_[static_cast<std::size_t>(handle)];
  std::shared_ptr<OverlayFile> file = std::move(open.file_);
  // The null file is what makes Find refuse this number until Open fills the slot again.
  open = OverlayHandle{};
  free_.push_back(handle);
  file->Closed();
  return file;
}

}  // namespace xbd
