/*
 * Resolves a path to its slot, to the base, or to the reason that nothing is there, and keeps the
 * slots, the names by directory and the count of hiding slots in step. Look goes through See first
 * and asks the base only when no slot answers and nothing above hides it. Put and Erase are where
 * slots come and go, so the counters and the views of slot keys are kept right there.
 */
#include "disk/overlay_names.h"

#include <algorithm>
#include <chrono>

#include "disk/path_text.h"

namespace xbd {

OverlayNames::View OverlayNames::See(const std::string& key) {
  if (hiding_ > 0 && key != "/") {
    // The nearest path above with a slot decides: a file or a removed
    // name is no directory, and below a directory of the overlay's the
    // base has nothing.
    std::string above = ParentPath(key);
    bool parent = true;
    while (true) {
      if (OverlaySlot* slot = SlotAt(above)) {
        if (slot->kind() == OverlaySlot::Kind::File) return View(Where::ParentNotDirectory, nullptr);
        // With "/a" made by the overlay and no slot at "/a/b", a look at "/a/b/c" passes "/a/b",
        // clears `parent`, and ends here at "/a": the directory in between does not exist.
        if (slot->kind() == OverlaySlot::Kind::Gone || !parent) return View(Where::NoParent, nullptr);
        OverlaySlot* own = SlotAt(key);
        return View(own != nullptr ? Where::Slot : Where::Absent, own);
      }
      if (above == "/") break;
      above = ParentPath(above);
      parent = false;
    }
  }
  OverlaySlot* own = SlotAt(key);
  return View(own != nullptr ? Where::Slot : Where::Base, own);
}

void OverlayNames::Put(const std::string& key, OverlaySlot slot) {
  ++generation_;
  auto it = slots_.find(key);
  if (it != slots_.end()) {
    // A file put where a base directory was removed must go on hiding that directory's old
    // entries.
    slot.hides_ = slot.hides_ || it->second.hides_;
    if (slot.touched_ == 0) slot.touched_ = it->second.touched_;
    if (it->second.hides_) --hiding_;
    it->second = std::move(slot);
  } else {
    it = slots_.emplace(key, std::move(slot)).first;
    // The view is cut from the key in the map, which stays put when the map grows; the caller's
    // `key` may be gone soon.
    const std::string_view name = it->first;
    children_[ParentPath(key)].push_back(name.substr(name.size() - LastComponent(key).size()));
  }
  if (it->second.hides_) ++hiding_;
}

void OverlayNames::Erase(const std::string& key) {
  auto it = slots_.find(key);
  if (it == slots_.end()) return;
  ++generation_;
  if (it->second.hides_) --hiding_;
  // The name first: it is a view of the slot's key.
  auto siblings = children_.find(ParentPath(key));
  if (siblings != children_.end()) {
    // From the end: the slot a file read and closed again had is the
    // latest, as a rule.
    std::vector<std::string_view>& names = siblings->second;
    const std::string_view name =
        std::string_view(it->first).substr(it->first.size() - LastComponent(key).size());
    // The views point into the slots' keys, so equal addresses mean the same slot and no text is
    // compared.
    for (std::size_t i = names.size(); i-- > 0;)
      if (names[i].data() == name.data()) {
        names[i] = names.back();
        names.pop_back();
        break;
      }
    if (names.empty()) children_.erase(siblings);
  }
  slots_.erase(it);
}

void OverlayNames::Changed(const std::string& directory) {
  if (OverlaySlot* slot = SlotAt(directory);
      slot != nullptr && slot->kind() == OverlaySlot::Kind::Directory) {
    slot->file()->Modified(Tick());
    return;
  }
  stamps_[directory] = Tick();
}

Entry OverlayNames::Look(Disk& base, const std::string& key) {
  const View view = See(key);
  if (view.where() == Where::Slot) {
    const OverlaySlot& slot = *view.slot();
    return slot.kind() == OverlaySlot::Kind::Gone ? Entry{} : slot.file()->entry();
  }
  if (view.where() != Where::Base) return Entry{};
  Entry entry = base.Look(key);
  if (entry.kind == EntryKind::Directory && !stamps_.empty()) {
    auto it = stamps_.find(key);
    if (it != stamps_.end()) entry.modified = entry.changed = it->second;
  }
  return entry;
}

std::int64_t OverlayNames::Tick() {
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // With the last time at 500, a clock reading of 400 gives 501, and one of 900 gives 900.
  clock_ = std::max(clock_ + 1, static_cast<std::int64_t>(now));
  return clock_;
}

}  // namespace xbd
