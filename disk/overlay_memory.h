// The overlay disk's memory budget (the limit and the bound of its
// Options): the contents that hold bytes in memory, how many in all, and
// the spill slots that they move to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "disk/disk.h"
#include "disk/overlay_contents.h"
#include "disk/overlay_spill.h"

namespace xbd {

class OverlayMemory {
 public:
  OverlayMemory(Disk& spillDisk, std::vector<std::string> spillPlaces, std::int64_t fileSizeLimit,
                std::size_t limit, std::size_t bound)
      : spill_(spillDisk, std::move(spillPlaces), fileSizeLimit), limit_(limit), bound_(bound) {}

  SpillSlots& spill() { return spill_; }
  // The bytes of new contents held in memory now.
  std::size_t held() const { return held_; }

  // Around every change of contents that may move bytes in or out of
  // memory: Forget before, Remember after.
  void Forget(OverlayContents& contents) {
    held_ -= contents.inMemory();
    inMemory_.erase(&contents);
  }
  void Remember(OverlayContents& contents) {
    held_ += contents.inMemory();
    if (contents.inMemory() > 0) inMemory_.insert(&contents);
  }
  // Whether `size` more bytes of `contents` may be written: what goes to
  // memory first makes room under the limit, and past it, where the spill
  // takes nothing, the bound is the end of the room.
  bool Admits(const OverlayContents& contents, std::size_t size);

 private:
  // Moves the largest contents held in memory to spill slots until `more`
  // bytes fit under half the limit; 101 when the spill cannot take them
  // (what was not moved stays in memory). Half, so that a board of
  // thousands of small files is not sorted again at every write: looking
  // for the largest file at each write past the limit took a quarter of the
  // rehearsal's time on a board of 9999 file sections.
  int MakeRoom(std::size_t more);

  SpillSlots spill_;
  std::unordered_set<OverlayContents*> inMemory_;  // the contents with chunks in memory
  std::size_t held_ = 0;                           // those chunks' bytes in all
  std::size_t limit_;
  std::size_t bound_;
};

}  // namespace xbd
