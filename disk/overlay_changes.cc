/*
 * Works out what an overlay would change on the disk below, by comparing base_ with the names and
 * files that the overlay holds. ForEachChange visits the touched names in the order of their
 * touching, and ChangeAt answers for one path. Both bring the map of moves up to date first,
 * because ChangeOf reads it, and ChangeOf leaves it to Differs to compare contents.
 */
#include "disk/overlay_changes.h"

#include <algorithm>
#include <cstring>

#include "disk/result_codes.h"

namespace xbd {

// Tries the cheap answers first: an unwritten file at its own path is equal without a look at the
// disk, and another kind or size differs without reading. A failure to open or read counts as a
// difference, so that a change is not lost.
bool OverlayChanges::Differs(OverlayFile& file, std::string_view path) {
  if (!file.written() && file.origin() == path) return false;
  const Entry before = base_.Look(std::string(path));
  if (before.kind != EntryKind::Regular || before.size != file.contents().size()) return true;
  if (file.origin() == path && !file.contents().cleared()) {
    // The file began as this one: only what was written can differ.
    OverlayContents::Base from;
    bool same = false;
    const bool read = file.BaseOf(base_, &from) == code::kOk &&
                      file.contents().SameAsBase(from, spill_, &same) == code::kOk;
    file.CloseBaseIfClosed(base_);
    return !read || !same;
  }
  FileHandle theirs = -1;
  if (base_.Open(std::string(path), OpenMode::ReadOnly, &theirs, nullptr) != code::kOk) return true;
  OverlayContents::Base from;
  bool differs = file.BaseOf(base_, &from) != code::kOk;
  std::vector<char> mine(OverlayContents::kChunkSize), other(OverlayContents::kChunkSize);
  for (std::int64_t at = 0; !differs && at < before.size; at += static_cast<std::int64_t>(mine.size())) {
    std::size_t gotMine = 0, gotOther = 0;
    // Both sides must give the same count before the bytes are compared, and only that many are:
    // the last chunk may be short, and the rest of the buffers is left from the chunk before.
    differs = file.contents().Read(from, spill_, at, mine.data(), mine.size(), &gotMine) != 0 ||
              base_.ReadAt(theirs, at, other.data(), other.size(), &gotOther) != 0 || gotMine != gotOther ||
              std::memcmp(mine.data(), other.data(), gotMine) != 0;
  }
  base_.Close(theirs);
  file.CloseBaseIfClosed(base_);
  return differs;
}

void OverlayChanges::KnowMoves() {
  // The map holds good for one generation of names, so asking for many paths in a row builds it
  // once.
  if (movesOfGeneration_ == names_.generation()) return;
  movedTo_.clear();
  for (const auto& [key, slot] : names_.slots())
    if (slot.kind() == OverlaySlot::Kind::File && !slot.file()->origin().empty() &&
        slot.file()->origin() != key)
      movedTo_[slot.file()->origin()] = key;
  movesOfGeneration_ = names_.generation();
}

bool OverlayChanges::ChangeOf(const OverlayNames::Named& named, OverlayDisk::Change* change) {
  const std::string& key = named.first;
  const OverlaySlot& slot = named.second;
  *change = OverlayDisk::Change{};
  change->path = key;
  change->order = slot.touched();
  change->before = base_.Look(key);
  change->after = names_.Look(base_, key);
  // Made and removed again within the overlay: the base never had it, so there is nothing to tell.
  if (change->before.kind == EntryKind::Missing && change->after.kind == EntryKind::Missing) return false;
  if (auto it = movedTo_.find(key); it != movedTo_.end()) change->renamedTo = it->second;
  if (slot.kind() == OverlaySlot::Kind::File) {
    OverlayFile& file = *slot.file();
    if (!file.origin().empty() && file.origin() != key) {
      change->renamedFrom = file.origin();
      // Compared with the place it came from, so that a mere rename isn't told as written.
      change->written = Differs(file, file.origin());
    } else {
      change->written = Differs(file, key);
      // Written over with the bytes it had: nothing changed.
      if (!change->written && change->renamedTo.empty() && file.origin() == key) return false;
    }
  }
  return true;
}

std::vector<const OverlayNames::Named*> OverlayChanges::Touched() const {
  std::vector<const OverlayNames::Named*> touched;
  touched.reserve(static_cast<std::size_t>(names_.touches()));
  for (const OverlayNames::Named& entry : names_.slots())
    if (entry.second.touched() != 0) touched.push_back(&entry);
  // The slots don't come in the order of touching, so they are sorted by the number each got when
  // touched; 0 means untouched and was left out above.
  std::sort(touched.begin(), touched.end(),
            [](const auto* a, const auto* b) { return a->second.touched() < b->second.touched(); });
  return touched;
}

void OverlayChanges::ForEachChange(const std::function<void(const OverlayDisk::Change&)>& visit) {
  KnowMoves();
  // One object is filled anew for each visit, so a visitor that wants to keep a change must copy
  // it.
  OverlayDisk::Change change;
  for (const OverlayNames::Named* entry : Touched())
    if (ChangeOf(*entry, &change)) visit(change);
}

bool OverlayChanges::ChangeAt(std::string_view path, OverlayDisk::Change* change) {
  KnowMoves();
  auto it = names_.slots().find(std::string(path));
  // A name can have a slot without having been touched, and that is no change.
  if (it == names_.slots().end() || it->second.touched() == 0) return false;
  return ChangeOf(*it, change);
}

}  // namespace xbd
