// The overlay disk's spill files: where the contents that it keeps apart go
// once they are too large for memory, in slots of one chunk each.
//
// A spill file is made in a private directory of its own under the spill
// parent and deleted at once, its handle keeping it, and the directory is
// removed as soon as it is empty again: nothing of it outlives the
// process, however the process ends. One file holds every file's chunks,
// so that a large board does not need a handle per file; when the host
// limits the size of a file, a new spill file starts before one would pass
// the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "disk/disk.h"

namespace xbd {

class SpillSlots {
 public:
  // Bytes in a slot: one chunk of an overlay file.
  static constexpr std::size_t kSlotSize = std::size_t{64} << 10;

  SpillSlots(Disk& disk, std::string parent, std::int64_t fileSizeLimit);
  ~SpillSlots();
  SpillSlots(const SpillSlots&) = delete;
  SpillSlots& operator=(const SpillSlots&) = delete;

  // A free slot in *slot: 0, or 101 when no spill file can be had.
  int Take(std::int64_t* slot);
  // The slot is free for another chunk.
  void Give(std::int64_t slot);
  // 0, or 101 when the spill disk does not take the bytes.
  int Write(std::int64_t slot, std::size_t at, const void* data, std::size_t size);
  // 0, or 5 when the bytes cannot be read back.
  int Read(std::int64_t slot, std::size_t at, void* data, std::size_t size);

  // The spill files open now.
  std::size_t files() const { return files_.size(); }

 private:
  int OpenFile();
  bool Place(std::int64_t slot, FileHandle* handle, std::int64_t* offset) const;

  Disk& disk_;
  std::string parent_;
  std::int64_t slotsPerFile_;
  std::vector<FileHandle> files_;
  std::vector<std::int64_t> free_;
  std::int64_t next_ = 0;
  std::uint64_t attempts_ = 0;
};

}  // namespace xbd
