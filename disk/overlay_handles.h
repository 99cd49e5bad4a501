// The handles open on the overlay disk's files, by the overlay's own
// handle numbers; a closed one's number is given again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "disk/disk.h"
#include "disk/overlay_file.h"

namespace xbd {

class OverlayHandle {
 public:
  OverlayHandle() = default;
  OverlayHandle(std::shared_ptr<OverlayFile> file, OpenMode mode);

  // Null once closed.
  const std::shared_ptr<OverlayFile>& file() const { return file_; }
  bool readable() const { return readable_; }
  bool writable() const { return writable_; }
  // Whether every write goes to the end.
  bool append() const { return append_; }
  // Where a write without an offset goes.
  std::int64_t position() const { return position_; }
  void MoveTo(std::int64_t position) { position_ = position; }

 private:
  friend class OverlayHandles;
  std::shared_ptr<OverlayFile> file_;
  bool readable_ = false;
  bool writable_ = false;
  bool append_ = false;
  std::int64_t position_ = 0;
};

class OverlayHandles {
 public:
  // A new handle on `file`, which counts it.
  FileHandle Open(std::shared_ptr<OverlayFile> file, OpenMode mode);
  // The open handle, or null.
  OverlayHandle* Find(FileHandle handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size()) return nullptr;
    OverlayHandle& open = handles_[static_cast<std::size_t>(handle)];
    return open.file_ ? &open : nullptr;
  }
  // Closes an open handle (which must be one) and gives its file, which
  // no longer counts it.
  std::shared_ptr<OverlayFile> Close(FileHandle handle);
  // The files of the handles still open, a file once for each.
  template <typename Visit>
  void ForEachOpenFile(Visit visit) {
    for (OverlayHandle& open : handles_)
      if (open.file_) visit(*open.file_);
  }

 private:
  std::vector<OverlayHandle> handles_;
  std::vector<FileHandle> free_;
};

}  // namespace xbd
