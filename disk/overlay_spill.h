// The overlay disk's spill files: where the contents that it keeps apart go
// once they are too large for memory, in slots of one chunk each.
//
// A spill file is made already unlinked where the host can (O_TMPFILE),
// else in a private directory of its own under the spill place, deleted
// at once, its handle keeping it, and the directory removed as soon as it
// is empty again: nothing of it outlives the process, however the process
// ends. One file holds every file's chunks, so that a large board does not
// need a handle per file; when the host limits the size of a file, a new
// spill file starts before one would pass the limit.
//
// The places are tried in turn: when one cannot take a spill file or its
// bytes (full, small, read-only), the next one is used from then on, and
// a slot being written moves there with its bytes. Past the last, the
// spill is exhausted and the caller keeps its contents in memory.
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

  SpillSlots(Disk& disk, std::vector<std::string> places, std::int64_t fileSizeLimit);
  ~SpillSlots();
  SpillSlots(const SpillSlots&) = delete;
  SpillSlots& operator=(const SpillSlots&) = delete;

  // A free slot in *slot: 0, or 101 when no place can take a spill file.
  int Take(std::int64_t* slot);
  // The slot is free for another chunk.
  void Give(std::int64_t slot);
  // 0; or, when no place takes the bytes, 101, and the slot holds what it
  // held. The slot may move to another place: *slot tells where it is.
  int Write(std::int64_t* slot, std::size_t at, const void* data, std::size_t size);
  // 0, or 5 when the bytes cannot be read back.
  int Read(std::int64_t slot, std::size_t at, void* data, std::size_t size);

  // The spill files open now.
  std::size_t files() const { return files_.size(); }
  // Whether every place has failed.
  bool exhausted() const { return place_ >= places_.size(); }

 private:
  int OpenFile();
  int OpenFileIn(const std::string& place);
  // The place of the spill files in use failed: the next one from now on.
  void MoveOn();
  bool Place(std::int64_t slot, FileHandle* handle, std::int64_t* offset) const;
  int WriteHere(std::int64_t slot, std::size_t at, const void* data, std::size_t size);

  Disk& disk_;
  std::vector<std::string> places_;
  std::size_t place_ = 0;  // the one in use
  std::int64_t slotsPerFile_;
  std::vector<FileHandle> files_;
  std::size_t firstWritable_ = 0;  // the files before it are in places that failed
  std::vector<std::int64_t> free_;
  std::int64_t next_ = 0;
  std::uint64_t attempts_ = 0;
};

}  // namespace xbd
