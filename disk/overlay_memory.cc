/*
 * Holds the bytes kept in memory to a limit by spilling the largest contents first, when a write
 * asks for room.
 */
#include "disk/overlay_memory.h"

#include <algorithm>

#include "disk/result_codes.h"

namespace xbd {

bool OverlayMemory::Admits(const OverlayContents& contents, std::size_t size) {
  const bool toMemory = !contents.spilled() || spill_.exhausted();
  // When MakeRoom fails, the write may still go past limit_, up to bound_.
  return !toMemory || MakeRoom(size) == code::kOk || held_ + size <= bound_;
}

int OverlayMemory::MakeRoom(std::size_t more) {
  if (held_ + more <= limit_) return code::kOk;
  if (!spill_.exhausted()) {
    std::vector<OverlayContents*> largestFirst(inMemory_.begin(), inMemory_.end());
    std::sort(
        largestFirst.begin(), largestFirst.end(),
        [](const OverlayContents* a, const OverlayContents* b) { return a->inMemory() > b->inMemory(); });
    for (OverlayContents* contents : largestFirst) {
      // Spilling down to half leaves room for the next writes: with limit_ 100, held_ 90 and
      // `more` 20, it stops once held_ is 30 or less.
      if (held_ + more <= limit_ / 2) break;
      Forget(*contents);
      const int spilled = contents->Spill(spill_);
      Remember(*contents);
      if (spilled != code::kOk) return code::kDiskFull;
    }
  }
  return spill_.exhausted() && held_ + more > limit_ ? code::kDiskFull : code::kOk;
}

}  // namespace xbd
