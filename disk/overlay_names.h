// The names of the overlay disk: what it says of each path it changed
// (a slot: a file, a directory of its own, or a name that is gone), the
// names that have slots by the directory they are in, the times of the
// base directories whose listing it changed, and what it hides of the
// base. A path without a slot reads through to the base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "disk/disk.h"
#include "disk/overlay_file.h"

namespace xbd {

class OverlaySlot {
 public:
  enum class Kind { Gone, File, Directory };

  // A name that is gone; `hides` for a removed directory, whose base
  // entries are gone with it.
  static OverlaySlot Gone(bool hides = false) { return OverlaySlot(Kind::Gone, nullptr, hides); }
  static OverlaySlot File(std::shared_ptr<OverlayFile> file) {
    return OverlaySlot(Kind::File, std::move(file), false);
  }
  // A directory the overlay made: `entry` holds only its entry (few slots
  // are one, and a slot of its own kind would make every slot larger).
  static OverlaySlot Directory(std::shared_ptr<OverlayFile> entry) {
    return OverlaySlot(Kind::Directory, std::move(entry), true);
  }

  Kind kind() const { return kind_; }
  const std::shared_ptr<OverlayFile>& file() const { return file_; }
  // Whether the base's entries below this path are hidden: a directory
  // that the overlay made or removed, and whatever took its place.
  bool hides() const { return hides_; }
  // When the run first changed this path (1, 2, ...), 0 while it has not:
  // the order of the changes, kept in the slot rather than in a list of
  // the paths beside it, which would hold each path twice more.
  std::uint64_t touched() const { return touched_; }

 private:
  friend class OverlayNames;
  OverlaySlot(Kind kind, std::shared_ptr<OverlayFile> file, bool hides)
      : kind_(kind), file_(std::move(file)), hides_(hides) {}

  Kind kind_;
  std::shared_ptr<OverlayFile> file_;
  bool hides_;
  std::uint64_t touched_ = 0;
};

class OverlayNames {
 public:
  enum class Where { Base, Slot, Absent, NoParent, ParentNotDirectory };
  // Where a path is: in the base, in its slot, absent below a directory
  // of the overlay's, or below a name that is gone or is a file.
  class View {
   public:
    View(Where where, OverlaySlot* slot) : where_(where), slot_(slot) {}
    Where where() const { return where_; }
    OverlaySlot* slot() const { return slot_; }

   private:
    Where where_;
    OverlaySlot* slot_;
  };
  using Named = std::pair<const std::string, OverlaySlot>;

  // `key` is an absolute path with "." and ".." walked.
  View See(const std::string& key);
  OverlaySlot* SlotAt(const std::string& key) {
    auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &it->second;
  }
  // The slot at `key` says `slot` from now on; a directory removed there
  // still hides the base below, and the path keeps when it was touched.
  void Put(const std::string& key, OverlaySlot slot);
  // The path reads through again.
  void Erase(const std::string& key);
  // The key of the slot at `key`, which must have one: the view that a
  // file's names are.
  std::string_view KeyOf(const std::string& key) { return slots_.find(key)->first; }
  // The path changes now, unless it changed before. Every path noted has
  // a slot: the change put it there.
  void Note(const std::string& key) {
    if (OverlaySlot* slot = SlotAt(key); slot != nullptr && slot->touched_ == 0) slot->touched_ = ++touches_;
  }
  // A directory's listing changed: its times move.
  void Changed(const std::string& directory);
  // The entry at `key` in the overlay's view: its slot's, else the base's
  // with the overlay's times of a directory whose listing it changed.
  Entry Look(Disk& base, const std::string& key);
  // Times that move with every change, never behind the host's clock.
  std::int64_t Tick();
  // From the top down, where no file system numbers its inodes.
  std::uint64_t NewInode() { return UINT64_MAX - inodesGiven_++; }

  // Whether a slot hides the base below it; while none does, no look
  // walks up a path.
  bool hidesAny() const { return hiding_ > 0; }
  // The names in a directory that have slots, or null.
  const std::vector<std::string_view>* NamesIn(const std::string& directory) const {
    auto it = children_.find(directory);
    return it == children_.end() ? nullptr : &it->second;
  }
  // Whether the slot at `key` says that the name is gone.
  bool IsGone(const std::string& key) {
    const OverlaySlot* slot = SlotAt(key);
    return slot != nullptr && slot->kind() == OverlaySlot::Kind::Gone;
  }
  // Every slot, in no order.
  const std::unordered_map<std::string, OverlaySlot>& slots() const { return slots_; }
  // The paths changed so far: the last `touched` given.
  std::uint64_t touches() const { return touches_; }
  // Counts every Put and Erase, so that what is worked out from the slots
  // knows when to work it out again.
  std::uint64_t generation() const { return generation_; }

 private:
  std::unordered_map<std::string, OverlaySlot> slots_;
  // The names that have slots, by the directory they are in: views of
  // the slots' keys, in a plain list (a large board has tens of thousands,
  // and a set would take three times the room of each).
  std::unordered_map<std::string, std::vector<std::string_view>> children_;
  std::unordered_map<std::string, std::int64_t> stamps_;
  int hiding_ = 0;  // the slots that hide the base below them
  std::uint64_t touches_ = 0;
  std::uint64_t generation_ = 0;
  std::int64_t clock_ = 0;  // the last time given
  std::uint64_t inodesGiven_ = 0;
};

}  // namespace xbd
