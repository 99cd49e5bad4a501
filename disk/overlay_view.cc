// Listings, free space and paths in the overlay's view: the overlay's
// names over the base's.
#include <unordered_set>

#include "disk/overlay_state.h"
#include "disk/path_text.h"

namespace xbd {

std::string OverlayDisk::State::Key(const std::string& path) {
  if (!path.empty() && path.front() == '/') return NormalPath(path);
  // Relative paths start from the base's directory, even where CurrentDirectory below answers ".";
  // with the base in /a, "../b" becomes /b.
  return NormalPath(ChildPath(base_.CurrentDirectory(), path));
}

int OverlayDisk::State::List(const std::string& directory, std::vector<std::string>* names) {
  const std::string key = Key(directory);
  const OverlayNames::View view = names_.See(key);
  const std::vector<std::string_view>* own = names_.NamesIn(key);
  auto gone = [&](std::string_view name) { return names_.IsGone(ChildPath(key, std::string(name))); };
  if (view.where() == Where::Slot) {
    if (view.slot()->kind() != Kind::Directory) return code::kPathNotFound;
    if (own != nullptr)
      for (std::string_view name : *own)
        if (!gone(name)) names->emplace_back(name);
    return code::kOk;
  }
  if (view.where() != Where::Base) return code::kPathNotFound;
  // With no overlay names here the base's listing goes out unfiltered, so a deleted name is hidden
  // only if NamesIn still holds it.
  if (own == nullptr) return base_.List(key, names);
  std::vector<std::string> found;
  if (int listed = base_.List(key, &found)) return listed;
  std::unordered_set<std::string> seen;
  for (std::string& name : found) {
    if (gone(name)) continue;
    // Recorded before the move takes the text out of name. With base A, B and overlay B, C, none
    // gone, the result is A, B, C.
    seen.insert(name);
    names->push_back(std::move(name));
  }
  for (std::string_view name : *own)
    if (!seen.count(std::string(name)) && !gone(name)) names->emplace_back(name);
  return code::kOk;
}

int OverlayDisk::State::FreeSpace(const std::string& directory, std::int64_t* bytes) {
  std::string key = Key(directory);
  if (LookAt(key).kind != EntryKind::Directory) return code::kPathNotFound;
  // A directory the overlay made is on the file system of the one above.
  while (names_.See(key).where() != Where::Base && key != "/") key = ParentPath(key);
  // From /a/new/x, with new and x made in the overlay, the climb stops at /a; the root check ends
  // it, since "/" is its own parent.
  return base_.FreeSpace(key, bytes);
}

std::string OverlayDisk::State::CurrentDirectory() {
  std::string current = base_.CurrentDirectory();
  // The base may still stand in a directory that the overlay has hidden.
  if (names_.hidesAny() && current != "." && LookAt(current).kind != EntryKind::Directory) return ".";
  return current;
}

std::string OverlayDisk::State::RealPath(const std::string& path) {
  const std::string key = Key(path);
  const OverlayNames::View view = names_.See(key);
  if (view.where() == Where::Base) return base_.RealPath(key);
  if (view.where() != Where::Slot || view.slot()->kind() == Kind::Gone) return "";
  // Climbs to the nearest ancestor left to the base, then adds the names back: if the base
  // resolves /l to /d, /l/new becomes /d/new.
  std::string parent = RealPath(ParentPath(key));
  return parent.empty() ? parent : ChildPath(parent, LastComponent(key));
}

}  // namespace xbd
