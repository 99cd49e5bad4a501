// What the run changed against the base, path by path, for the summary of
// a rehearsal.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "disk/overlay_state.h"

namespace xbd {

// Whether the file's bytes differ from those of the base file at `path`.
bool OverlayDisk::State::Differs(OverlayFile& file, std::string_view path) {
  if (!file.written && file.origin == path) return false;
  const Entry before = base.Look(std::string(path));
  if (before.kind != EntryKind::Regular || before.size != file.contents.size()) return true;
  if (file.origin == path && !file.contents.cleared()) {
    // The file began as this one: only what was written can differ.
    OverlayContents::Base from;
    bool same = false;
    const bool read = BaseOf(file, &from) == code::kOk &&
                      file.contents.SameAsBase(from, spill, &same) == code::kOk;
    CloseBaseOfClosed(file);
    return !read || !same;
  }
  FileHandle theirs = -1;
  if (base.Open(std::string(path), OpenMode::ReadOnly, &theirs, nullptr) != code::kOk) return true;
  OverlayContents::Base from;
  bool differs = BaseOf(file, &from) != code::kOk;
  std::vector<char> mine(OverlayContents::kChunkSize), other(OverlayContents::kChunkSize);
  for (std::int64_t at = 0; !differs && at < before.size;
       at += static_cast<std::int64_t>(mine.size())) {
    std::size_t gotMine = 0, gotOther = 0;
    differs = file.contents.Read(from, spill, at, mine.data(), mine.size(), &gotMine) != 0 ||
              base.ReadAt(theirs, at, other.data(), other.size(), &gotOther) != 0 ||
              gotMine != gotOther || std::memcmp(mine.data(), other.data(), gotMine) != 0;
  }
  base.Close(theirs);
  CloseBaseOfClosed(file);
  return differs;
}

void OverlayDisk::State::KnowMoves() {
  if (movesOfGeneration == generation) return;
  movedTo.clear();
  for (const auto& [key, slot] : slots)
    if (slot.kind == Kind::File && !slot.file->origin.empty() && slot.file->origin != key)
      movedTo[slot.file->origin] = key;
  movesOfGeneration = generation;
}

bool OverlayDisk::State::ChangeOf(const std::string& key, const Slot& slot, Change* change) {
  *change = Change{};
  change->path = key;
  change->order = slot.touched;
  change->before = base.Look(key);
  change->after = Look(key);
  if (change->before.kind == EntryKind::Missing && change->after.kind == EntryKind::Missing)
    return false;
  if (auto it = movedTo.find(key); it != movedTo.end()) change->renamedTo = it->second;
  if (slot.kind == Kind::File) {
    OverlayFile& file = *slot.file;
    if (!file.origin.empty() && file.origin != key) {
      change->renamedFrom = file.origin;
      change->written = Differs(file, file.origin);
    } else {
      change->written = Differs(file, key);
      // Written over with the bytes it had: nothing changed.
      if (!change->written && change->renamedTo.empty() && file.origin == key) return false;
    }
  }
  return true;
}

std::vector<const std::pair<const std::string, OverlayDisk::State::Slot>*>
OverlayDisk::State::Touched() {
  std::vector<const std::pair<const std::string, Slot>*> touched;
  touched.reserve(static_cast<std::size_t>(touches));
  for (const auto& entry : slots)
    if (entry.second.touched != 0) touched.push_back(&entry);
  std::sort(touched.begin(), touched.end(),
            [](const auto* a, const auto* b) { return a->second.touched < b->second.touched; });
  return touched;
}

void OverlayDisk::State::ForEachChange(const std::function<void(const Change&)>& visit) {
  KnowMoves();
  Change change;
  for (const auto* entry : Touched())
    if (ChangeOf(entry->first, entry->second, &change)) visit(change);
}

bool OverlayDisk::State::ChangeAt(std::string_view path, Change* change) {
  KnowMoves();
  auto it = slots.find(std::string(path));
  if (it == slots.end() || it->second.touched == 0) return false;
  return ChangeOf(it->first, it->second, change);
}

}  // namespace xbd
