// A file as the overlay disk holds it: a base file (read through until
// written), or one the overlay created. Shared by the name it has and by
// the handles open on it, so that a handle keeps the file when the name
// goes.
//
// Its names are views of the keys of the overlay's slots, not copies: a
// slot's key lives as long as the slot, the slot of a file's name as long
// as the file has it, and the slot of the base path it was found at as
// long as the file (once it moved away, that slot tells that the name is
// gone). A large board holds tens of thousands of them.
#pragma once

#include <cstdint>
#include <string_view>

#include "disk/disk.h"
#include "disk/overlay_contents.h"

namespace xbd {

class OverlayFile {
 public:
  // A file with `entry` (identity, owner-write bit and times) and the
  // base's first `baseSize` bytes; a new file or a directory has none.
  explicit OverlayFile(const Entry& entry, std::int64_t baseSize = 0) : entry_(entry), contents_(baseSize) {}

  // The entry, its size that of the contents.
  Entry entry() const {
    Entry entry = entry_;
    entry.size = contents_.size();
    return entry;
  }
  // The base path it was found at, "" for a new file.
  std::string_view origin() const { return origin_; }
  // The name it has now, "" once removed.
  std::string_view path() const { return path_; }
  // Created, emptied or written by the overlay.
  bool written() const { return written_; }
  // The handles of the overlay open on it.
  int handles() const { return handles_; }
  OverlayContents& contents() { return contents_; }
  const OverlayContents& contents() const { return contents_; }

  void FoundAt(std::string_view origin) { origin_ = path_ = origin; }
  void Named(std::string_view path) { path_ = path; }
  // Its names go with the slot they are views of.
  void Unnamed() { origin_ = path_ = {}; }
  // Its bytes changed at `time`.
  void Written(std::int64_t time) {
    written_ = true;
    Modified(time);
  }
  // Its bytes, or a directory's listing, changed at `time`.
  void Modified(std::int64_t time) { entry_.modified = entry_.changed = time; }
  // Its name changed at `time`.
  void Renamed(std::int64_t time) { entry_.changed = time; }

  void Opened() { ++handles_; }
  // The handles left.
  int Closed() { return --handles_; }
  // The base file, open for reading while the file's reads need it;
  // `handle` the one an open for reading already made.
  void KeepBaseHandle(FileHandle handle) { baseHandle_ = handle; }
  // Where the bytes not written come from: 0, or 5 (24 for too many open
  // files) when the base file cannot be opened.
  int BaseOf(Disk& base, OverlayContents::Base* from);
  // The base file is open only while a handle of the overlay is.
  void CloseBaseIfClosed(Disk& base) {
    if (handles_ == 0) CloseBase(base);
  }
  void CloseBase(Disk& base);

 private:
  Entry entry_;  // its size is the contents'
  std::string_view origin_;
  std::string_view path_;
  OverlayContents contents_;
  FileHandle baseHandle_ = -1;
  int handles_ = 0;
  bool written_ = false;
};

}  // namespace xbd
