// Renames, deletes and directories in the overlay: each keeps its slot
// and moves the times of the directories whose listing it changed.
#include <vector>

#include "disk/overlay_state.h"
#include "disk/path_text.h"

namespace xbd {

int OverlayDisk::State::ParentCode(const std::string& key) {
  const Entry parent = LookAt(ParentPath(key));
  // For "/d/x", a missing "/d" gives 2 and a file at "/d" gives 3.
  if (parent.kind == EntryKind::Directory) return code::kOk;
  return parent.kind == EntryKind::Missing ? code::kFileNotFound : code::kPathNotFound;
}

int OverlayDisk::State::MissingCode(const std::string& key) {
  const int parent = ParentCode(key);
  return parent != code::kOk ? parent : code::kFileNotFound;
}

int OverlayDisk::State::MayChangeNamesIn(const std::string& directory) {
  // A directory with a slot is answered here, because the base may have no such directory to ask
  // about.
  if (names_.See(directory).where() == Where::Slot) return code::kOk;
  return base_.MayChangeNamesIn(directory);
}

// All checks come before the first change of a slot, so a refused rename leaves both names as they
// were. After a rename of "/a/x" to "/b/y", "/a/x" is gone, "/b/y" holds the same file object, and
// open handles go on using it.
int OverlayDisk::State::Rename(const std::string& fromPath, const std::string& toPath) {
  const std::string from = Key(fromPath), to = Key(toPath);
  // The host's codes: the directories first (2 for a missing one, 3 for
  // a file on the way), then the file, then the new name.
  const OverlayNames::View target = names_.See(to);
  if (target.where() == Where::NoParent) return code::kFileNotFound;
  if (target.where() == Where::ParentNotDirectory) return code::kPathNotFound;
  // While no slot hides the base, See answers Base without looking at the directories above, so
  // the target's directory still has to be checked.
  if (int refused = ParentCode(to)) return refused;
  const OverlayNames::View source = names_.See(from);
  if (source.where() == Where::NoParent || source.where() == Where::Absent) return code::kFileNotFound;
  if (source.where() == Where::ParentNotDirectory) return code::kPathNotFound;
  std::shared_ptr<OverlayFile> file;
  Entry found;
  if (source.where() == Where::Slot) {
    if (source.slot()->kind() == Kind::Gone) return code::kFileNotFound;
    // The programs rename data files only; a directory stays where it is.
    if (source.slot()->kind() == Kind::Directory) return code::kAccessDenied;
    // This copy keeps the file alive when the slot at `from` is overwritten below.
    file = source.slot()->file();
  } else {
    found = base_.Look(from);
    if (found.kind == EntryKind::Missing) return MissingCode(from);
    if (found.kind != EntryKind::Regular) return code::kAccessDenied;
  }
  // An existing target is not replaced. Renaming a file to its own name is refused here too, since
  // the look finds the file itself.
  if (LookAt(to).kind != EntryKind::Missing) return code::kAccessDenied;
  if (int refused = MayChangeNamesIn(ParentPath(from))) return refused;
  if (int refused = MayChangeNamesIn(ParentPath(to))) return refused;
  // A base file gets its slot only now: a refused rename leaves none.
  if (!file) file = BaseFile(from, found);
  // For a base file this replaces the slot that BaseFile has just put. The key stays in the map,
  // so the origin that views it stays valid.
  names_.Put(from, OverlaySlot::Gone());
  file->Renamed(names_.Tick());
  names_.Put(to, OverlaySlot::File(file));
  // KeyOf needs a slot at `to`, so the name is given after Put.
  file->Named(names_.KeyOf(to));
  names_.Changed(ParentPath(from));
  names_.Changed(ParentPath(to));
  // Noted in this order, two untouched paths get consecutive numbers, the old name first: after 4
  // changes, `from` gets 5 and `to` gets 6.
  names_.Note(from);
  names_.Note(to);
  return code::kOk;
}

int OverlayDisk::State::Delete(const std::string& path) {
  const std::string key = Key(path);
  const OverlayNames::View view = names_.See(key);
  if (view.where() == Where::NoParent || view.where() == Where::Absent) return code::kFileNotFound;
  if (view.where() == Where::ParentNotDirectory) return code::kPathNotFound;
  if (view.where() == Where::Slot) {
    if (view.slot()->kind() == Kind::Gone) return code::kFileNotFound;
    if (view.slot()->kind() == Kind::Directory) return code::kAccessDenied;
    if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
    // The slot gives up its reference in the Put below, so the file is held here until it is known
    // whether a handle still needs it.
    std::shared_ptr<OverlayFile> file = view.slot()->file();
    // An open handle may outlast the name, so the file's view of it is cleared.
    file->Named({});
    names_.Put(key, OverlaySlot::Gone());
    // Counted after Put, when the slot no longer holds the file: 1 means that this function has
    // the last reference, while one open handle makes it 2 and the contents stay for that handle.
    if (file.use_count() == 1) Drop(*file);
  } else {
    const Entry found = base_.Look(key);
    if (found.kind == EntryKind::Missing) return MissingCode(key);
    // Unlike Rename, which takes regular files only, this refuses just directories.
    if (found.kind == EntryKind::Directory) return code::kAccessDenied;
    if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
    names_.Put(key, OverlaySlot::Gone());
  }
  names_.Changed(ParentPath(key));
  names_.Note(key);
  return code::kOk;
}

int OverlayDisk::State::MakeDirectory(const std::string& path) {
  const std::string key = Key(path);
  const OverlayNames::View view = names_.See(key);
  // A missing directory above gives 3 here, where an open or a rename gives 2.
  if (view.where() == Where::NoParent || view.where() == Where::ParentNotDirectory)
    return code::kPathNotFound;
  const Entry parent = LookAt(ParentPath(key));
  if (parent.kind != EntryKind::Directory) return code::kPathNotFound;
  if (LookAt(key).kind != EntryKind::Missing) return code::kAccessDenied;
  if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
  Entry directory;
  directory.kind = EntryKind::Directory;
  directory.ownerWritable = true;
  directory.device = parent.device;
  directory.inode = names_.NewInode();
  auto made = std::make_shared<OverlayFile>(directory);
  made->Modified(names_.Tick());
  // The slot hides the base below it, so a directory removed and made again at the same path
  // starts empty instead of showing the base's old entries.
  names_.Put(key, OverlaySlot::Directory(std::move(made)));
  names_.Changed(ParentPath(key));
  names_.Note(key);
  return code::kOk;
}

int OverlayDisk::State::RemoveDirectory(const std::string& path) {
  const std::string key = Key(path);
  const Entry found = LookAt(key);
  if (found.kind == EntryKind::Missing) return code::kPathNotFound;
  std::vector<std::string> names;
  // The order matters: List runs only for a directory other than the root, and `names` is looked
  // at only when the listing succeeded.
  if (found.kind != EntryKind::Directory || key == "/" || List(key, &names) != code::kOk || !names.empty())
    return code::kAccessDenied;
  if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
  // With "/d" removed, a look at "/d/x" finds this slot on the way up and reports the name
  // missing; without `hides`, it could read through to the base.
  names_.Put(key, OverlaySlot::Gone(/*hides=*/true));
  names_.Changed(ParentPath(key));
  names_.Note(key);
  return code::kOk;
}

}  // namespace xbd
