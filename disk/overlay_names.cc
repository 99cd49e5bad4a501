// Renames, deletes and directories in the overlay: each keeps its slot
// and moves the times of the directories whose listing it changed.
#include "disk/overlay_state.h"
#include "disk/path_text.h"

namespace xbd {

int OverlayDisk::State::ParentCode(const std::string& key) {
  const Entry parent = Look(ParentPath(key));
  if (parent.kind == EntryKind::Directory) return code::kOk;
  return parent.kind == EntryKind::Missing ? code::kFileNotFound : code::kPathNotFound;
}

int OverlayDisk::State::MissingCode(const std::string& key) {
  const int parent = ParentCode(key);
  return parent != code::kOk ? parent : code::kFileNotFound;
}

int OverlayDisk::State::MayChangeNamesIn(const std::string& directory) {
  if (See(directory).where == Where::Slot) return code::kOk;
  return base.MayChangeNamesIn(directory);
}

int OverlayDisk::State::Rename(const std::string& fromPath, const std::string& toPath) {
  const std::string from = Key(fromPath), to = Key(toPath);
  // The host's codes: the directories first (2 for a missing one, 3 for
  // a file on the way), then the file, then the new name.
  const View target = See(to);
  if (target.where == Where::NoParent) return code::kFileNotFound;
  if (target.where == Where::ParentNotDirectory) return code::kPathNotFound;
  if (int refused = ParentCode(to)) return refused;
  const View source = See(from);
  if (source.where == Where::NoParent || source.where == Where::Absent) return code::kFileNotFound;
  if (source.where == Where::ParentNotDirectory) return code::kPathNotFound;
  std::shared_ptr<OverlayFile> file;
  Entry found;
  if (source.where == Where::Slot) {
    if (source.slot->kind == Kind::Gone) return code::kFileNotFound;
    // The programs rename data files only; a directory stays where it is.
    if (source.slot->kind == Kind::Directory) return code::kAccessDenied;
    file = source.slot->file;
  } else {
    found = base.Look(from);
    if (found.kind == EntryKind::Missing) return MissingCode(from);
    if (found.kind != EntryKind::Regular) return code::kAccessDenied;
  }
  if (Look(to).kind != EntryKind::Missing) return code::kAccessDenied;
  if (int refused = MayChangeNamesIn(ParentPath(from))) return refused;
  if (int refused = MayChangeNamesIn(ParentPath(to))) return refused;
  // A base file gets its slot only now: a refused rename leaves none.
  if (!file) file = BaseFile(from, found);
  Slot gone;
  Put(from, gone);
  file->entry.changed = Tick();
  Put(to, FileSlot(file));
  file->path = KeyOf(to);
  Changed(ParentPath(from));
  Changed(ParentPath(to));
  Note(from);
  Note(to);
  return code::kOk;
}

int OverlayDisk::State::Delete(const std::string& path) {
  const std::string key = Key(path);
  const View view = See(key);
  if (view.where == Where::NoParent || view.where == Where::Absent) return code::kFileNotFound;
  if (view.where == Where::ParentNotDirectory) return code::kPathNotFound;
  if (view.where == Where::Slot) {
    if (view.slot->kind == Kind::Gone) return code::kFileNotFound;
    if (view.slot->kind == Kind::Directory) return code::kAccessDenied;
    if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
    std::shared_ptr<OverlayFile> file = view.slot->file;
    file->path = {};
    Put(key, Slot{});
    if (file.use_count() == 1) Drop(*file);
  } else {
    const Entry found = base.Look(key);
    if (found.kind == EntryKind::Missing) return MissingCode(key);
    if (found.kind == EntryKind::Directory) return code::kAccessDenied;
    if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
    Put(key, Slot{});
  }
  Changed(ParentPath(key));
  Note(key);
  return code::kOk;
}

int OverlayDisk::State::MakeDirectory(const std::string& path) {
  const std::string key = Key(path);
  const View view = See(key);
  if (view.where == Where::NoParent || view.where == Where::ParentNotDirectory)
    return code::kPathNotFound;
  const Entry parent = Look(ParentPath(key));
  if (parent.kind != EntryKind::Directory) return code::kPathNotFound;
  if (Look(key).kind != EntryKind::Missing) return code::kAccessDenied;
  if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
  Slot made;
  made.kind = Kind::Directory;
  made.hides = true;
  made.file = std::make_shared<OverlayFile>();
  Entry& directory = made.file->entry;
  directory.kind = EntryKind::Directory;
  directory.ownerWritable = true;
  directory.device = parent.device;
  directory.inode = NewInode();
  directory.modified = directory.changed = Tick();
  Put(key, std::move(made));
  Changed(ParentPath(key));
  Note(key);
  return code::kOk;
}

int OverlayDisk::State::RemoveDirectory(const std::string& path) {
  const std::string key = Key(path);
  const Entry found = Look(key);
  if (found.kind == EntryKind::Missing) return code::kPathNotFound;
  std::vector<std::string> names;
  if (found.kind != EntryKind::Directory || key == "/" || List(key, &names) != code::kOk ||
      !names.empty())
    return code::kAccessDenied;
  if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
  Slot gone;
  gone.hides = true;
  Put(key, std::move(gone));
  Changed(ParentPath(key));
  Note(key);
  return code::kOk;
}

}  // namespace xbd
