// What the run changed against the base, path by path, for the summary of
// a rehearsal: worked out from the overlay's names when it is asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "disk/disk.h"
#include "disk/overlay_disk.h"
#include "disk/overlay_names.h"
#include "disk/overlay_spill.h"

namespace xbd {

class OverlayChanges {
 public:
  OverlayChanges(Disk& base, OverlayNames& names, SpillSlots& spill)
      : base_(base), names_(names), spill_(spill) {}

  void ForEachChange(const std::function<void(const OverlayDisk::Change&)>& visit);
  bool ChangeAt(std::string_view path, OverlayDisk::Change* change);

 private:
  // The changed paths, in the order first touched.
  std::vector<const OverlayNames::Named*> Touched() const;
  // Where each base file that moved is now, for the changes' renamedTo.
  void KnowMoves();
  // The change at a path that has a slot; false when it leaves nothing to
  // tell (no file before or after, or the bytes it had).
  bool ChangeOf(const OverlayNames::Named& named, OverlayDisk::Change* change);
  // Whether the file's bytes differ from those of the base file at `path`.
  bool Differs(OverlayFile& file, std::string_view path);

  Disk& base_;
  OverlayNames& names_;
  SpillSlots& spill_;
  // The base paths that a moved file came from, to the slot key it is at
  // now; made when the changes are asked for, again after the slots
  // changed.
  std::unordered_map<std::string_view, std::string_view> movedTo_;
  std::uint64_t movesOfGeneration_ = UINT64_MAX;
};

}  // namespace xbd
