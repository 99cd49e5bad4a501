// What the run changed against the base, path by path, for the summary of
// a rehearsal.
#include <cstring>
#include <unordered_map>

#include "disk/overlay_state.h"

namespace xbd {

// Whether the file's bytes differ from those of the base file at `path`.
bool OverlayDisk::State::Differs(OverlayFile& file, const std::string& path) {
  if (!file.written && file.origin == path) return false;
  const Entry before = base.Look(path);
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
  if (base.Open(path, OpenMode::ReadOnly, &theirs, nullptr) != code::kOk) return true;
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

std::vector<OverlayDisk::Change> OverlayDisk::State::Changes() {
  // Where each base file that moved is now.
  std::unordered_map<std::string, std::string> movedTo;
  for (const auto& [key, slot] : slots)
    if (slot.kind == Kind::File && !slot.file->origin.empty() && slot.file->origin != key)
      movedTo[slot.file->origin] = key;
  std::vector<Change> changes;
  for (const std::string& key : order) {
    Change change;
    change.path = key;
    change.before = base.Look(key);
    change.after = Look(key);
    if (change.before.kind == EntryKind::Missing && change.after.kind == EntryKind::Missing)
      continue;
    if (auto it = movedTo.find(key); it != movedTo.end()) change.renamedTo = it->second;
    const Slot* slot = SlotAt(key);
    if (slot != nullptr && slot->kind == Kind::File) {
      OverlayFile& file = *slot->file;
      if (!file.origin.empty() && file.origin != key) {
        change.renamedFrom = file.origin;
        change.written = Differs(file, file.origin);
      } else {
        change.written = Differs(file, key);
        // Written over with the bytes it had: nothing changed.
        if (!change.written && change.renamedTo.empty() && file.origin == key) continue;
      }
    }
    changes.push_back(std::move(change));
  }
  return changes;
}

}  // namespace xbd
