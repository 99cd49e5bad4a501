// What a path is in the overlay's view: the slot the overlay keeps for it,
// or, where the overlay has none and hides nothing above it, the base's.
#include <algorithm>
#include <chrono>

#include "disk/overlay_state.h"
#include "disk/path_text.h"

namespace xbd {

std::string OverlayDisk::State::Key(const std::string& path) {
  if (!path.empty() && path.front() == '/') return NormalPath(path);
  return NormalPath(ChildPath(base.CurrentDirectory(), path));
}

// Times that move with every change, never behind the host's clock.
std::int64_t OverlayDisk::State::Tick() {
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  clock = std::max(clock + 1, static_cast<std::int64_t>(now));
  return clock;
}

OverlayDisk::State::View OverlayDisk::State::See(const std::string& key) {
  View view;
  if (hiding > 0 && key != "/") {
    // The nearest path above with a slot decides: a file or a removed
    // name is no directory, and below a directory of the overlay's the
    // base has nothing.
    std::string above = ParentPath(key);
    bool parent = true;
    while (true) {
      if (Slot* slot = SlotAt(above)) {
        if (slot->kind == Kind::File) {
          view.where = Where::ParentNotDirectory;
          return view;
        }
        if (slot->kind == Kind::Gone || !parent) {
          view.where = Where::NoParent;
          return view;
        }
        view.slot = SlotAt(key);
        view.where = view.slot != nullptr ? Where::Slot : Where::Absent;
        return view;
      }
      if (above == "/") break;
      above = ParentPath(above);
      parent = false;
    }
  }
  view.slot = SlotAt(key);
  if (view.slot != nullptr) view.where = Where::Slot;
  return view;
}

void OverlayDisk::State::Put(const std::string& key, Slot slot) {
  ++generation;
  auto it = slots.find(key);
  if (it != slots.end()) {
    slot.hides = slot.hides || it->second.hides;
    if (slot.touched == 0) slot.touched = it->second.touched;
    if (it->second.hides) --hiding;
    it->second = std::move(slot);
  } else {
    it = slots.emplace(key, std::move(slot)).first;
    const std::string_view name = it->first;
    children[ParentPath(key)].push_back(name.substr(name.size() - LastComponent(key).size()));
  }
  if (it->second.hides) ++hiding;
}

void OverlayDisk::State::Erase(const std::string& key) {
  auto it = slots.find(key);
  if (it == slots.end()) return;
  ++generation;
  if (it->second.hides) --hiding;
  // The name first: it is a view of the slot's key.
  auto siblings = children.find(ParentPath(key));
  if (siblings != children.end()) {
    // From the end: the slot a file read and closed again had is the
    // latest, as a rule.
    std::vector<std::string_view>& names = siblings->second;
    const std::string_view name = std::string_view(it->first).substr(it->first.size() - LastComponent(key).size());
    for (std::size_t i = names.size(); i-- > 0;)
      if (names[i].data() == name.data()) {
        names[i] = names.back();
        names.pop_back();
        break;
      }
    if (names.empty()) children.erase(siblings);
  }
  slots.erase(it);
}

// A directory's listing changed: its times move.
void OverlayDisk::State::Changed(const std::string& directory) {
  if (Slot* slot = SlotAt(directory); slot != nullptr && slot->kind == Kind::Directory) {
    slot->file->entry.modified = slot->file->entry.changed = Tick();
    return;
  }
  stamps[directory] = Tick();
}

Entry OverlayDisk::State::Look(const std::string& key) {
  View view = See(key);
  if (view.where == Where::Slot) {
    if (view.slot->kind == Kind::File) return EntryOf(*view.slot->file);
    if (view.slot->kind == Kind::Directory) return view.slot->file->entry;
    return Entry{};
  }
  if (view.where != Where::Base) return Entry{};
  Entry entry = base.Look(key);
  if (entry.kind == EntryKind::Directory && !stamps.empty()) {
    auto it = stamps.find(key);
    if (it != stamps.end()) entry.modified = entry.changed = it->second;
  }
  return entry;
}

int OverlayDisk::State::List(const std::string& directory, std::vector<std::string>* names) {
  const std::string key = Key(directory);
  const View view = See(key);
  auto own = children.find(key);
  // Whether a name of the directory has a slot that says it was removed.
  auto gone = [&](std::string_view name) {
    const Slot* slot = SlotAt(ChildPath(key, std::string(name)));
    return slot != nullptr && slot->kind == Kind::Gone;
  };
  if (view.where == Where::Slot) {
    if (view.slot->kind != Kind::Directory) return code::kPathNotFound;
    if (own != children.end())
      for (std::string_view name : own->second)
        if (!gone(name)) names->emplace_back(name);
    return code::kOk;
  }
  if (view.where != Where::Base) return code::kPathNotFound;
  if (own == children.end()) return base.List(key, names);
  std::vector<std::string> found;
  if (int listed = base.List(key, &found)) return listed;
  std::unordered_set<std::string> seen;
  for (std::string& name : found) {
    if (gone(name)) continue;
    seen.insert(name);
    names->push_back(std::move(name));
  }
  for (std::string_view name : own->second)
    if (!seen.count(std::string(name)) && !gone(name)) names->emplace_back(name);
  return code::kOk;
}

int OverlayDisk::State::FreeSpace(const std::string& directory, std::int64_t* bytes) {
  std::string key = Key(directory);
  if (Look(key).kind != EntryKind::Directory) return code::kPathNotFound;
  // A directory the overlay made is on the file system of the one above.
  while (See(key).where != Where::Base && key != "/") key = ParentPath(key);
  return base.FreeSpace(key, bytes);
}

std::string OverlayDisk::State::CurrentDirectory() {
  std::string current = base.CurrentDirectory();
  if (hiding > 0 && current != "." && Look(current).kind != EntryKind::Directory) return ".";
  return current;
}

std::string OverlayDisk::State::RealPath(const std::string& path) {
  const std::string key = Key(path);
  const View view = See(key);
  if (view.where == Where::Base) return base.RealPath(key);
  if (view.where != Where::Slot || view.slot->kind == Kind::Gone) return "";
  std::string parent = RealPath(ParentPath(key));
  return parent.empty() ? parent : ChildPath(parent, LastComponent(key));
}

}  // namespace xbd
