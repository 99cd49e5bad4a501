// Opens in the overlay, one function for each case of what the path is.
#include "disk/overlay_state.h"
#include "disk/path_text.h"

namespace xbd {
namespace {

bool Creates(OpenMode mode) { return mode == OpenMode::CreateReadWrite || mode == OpenMode::CreateWriteOnly; }

// The open of an existing base file that asks the host the same as a
// create would, without emptying it.
OpenMode WithoutCreate(OpenMode mode) {
  switch (mode) {
    case OpenMode::CreateReadWrite:
      return OpenMode::ReadWrite;
    case OpenMode::CreateWriteOnly:
      return OpenMode::AppendOnly;
    default:
      return mode;
  }
}

}  // namespace

// Finds the case of the path, lets that case check and prepare the file, and gives out a handle
// only when it succeeded. On a refusal neither `*handle` nor `*entry` is written.
int OverlayDisk::State::Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) {
  const std::string key = Key(path);
  const OverlayNames::View view = names_.See(key);
  std::shared_ptr<OverlayFile> file;
  int opened = code::kOk;
  switch (view.where()) {
    case Where::NoParent:
      return code::kFileNotFound;
    case Where::ParentNotDirectory:
      return code::kPathNotFound;
    case Where::Absent:
      opened = OpenNew(key, mode, &file);
      break;
    case Where::Slot:
      opened = OpenHeld(key, mode, *view.slot(), &file);
      break;
    case Where::Base:
      opened = Creates(mode) ? CreateOverBase(key, mode, &file) : OpenThrough(key, mode, &file);
      break;
  }
  if (opened != code::kOk) return opened;
  *handle = handles_.Open(file, mode);
  // Read after the case has run, so a create reports the file as emptied, not as it was found.
  if (entry != nullptr) *entry = file->entry();
  return code::kOk;
}

int OverlayDisk::State::OpenHeld(const std::string& key, OpenMode mode, const OverlaySlot& slot,
                                 std::shared_ptr<OverlayFile>* file) {
  if (slot.kind() == Kind::Directory) return code::kAccessDenied;
  // A gone name is treated as if no file had been there: a create makes a new file with an inode
  // of its own, and the other modes get 2.
  if (slot.kind() == Kind::Gone) return OpenNew(key, mode, file);
  *file = slot.file();
  // Asked before Empty, so that a refused create leaves the contents as they were. The question
  // goes to the file's origin, since a renamed file is still under its old name in the base.
  if (int refused = AskBase((*file)->origin(), mode)) return refused;
  if (Creates(mode)) {
    Empty(**file);
    // Opening for writing is not yet a change; emptying the file is.
    names_.Note(key);
  }
  return code::kOk;
}

int OverlayDisk::State::OpenThrough(const std::string& key, OpenMode mode,
                                    std::shared_ptr<OverlayFile>* file) {
  FileHandle opened = -1;
  Entry found;
  // The base itself opens the file, so a refusal carries its own code and comes before any slot is
  // made. The same call fills in the entry that the slot starts from.
  if (int refused = base_.Open(key, mode, &opened, &found)) return refused;
  *file = BaseFile(key, found);
  // An open for writing changes nothing by itself; the overlay's reads
  // take a handle that cannot write.
  if (mode == OpenMode::ReadOnly)
    (*file)->KeepBaseHandle(opened);
  else
    base_.Close(opened);
  return code::kOk;
}

int OverlayDisk::State::CreateOverBase(const std::string& key, OpenMode mode,
                                       std::shared_ptr<OverlayFile>* file) {
  const Entry found = base_.Look(key);
  if (found.kind == EntryKind::Missing) {
    // The base's look says that the name is missing but not why, so the directory is checked
    // before a new file is made in it.
    if (int refused = ParentCode(key)) return refused;
    return OpenNew(key, mode, file);
  }
  if (found.kind != EntryKind::Regular) return code::kAccessDenied;
  // A refusal here leaves no slot behind, and the path goes on reading through.
  if (int refused = AskBase(key, mode)) return refused;
  *file = BaseFile(key, found);
  Empty(**file);
  // Note does nothing for a path without a slot, so it has to follow BaseFile.
  names_.Note(key);
  return code::kOk;
}

int OverlayDisk::State::OpenNew(const std::string& key, OpenMode mode, std::shared_ptr<OverlayFile>* file) {
  if (!Creates(mode)) return code::kFileNotFound;
  // Checked before NewFile, which puts the slot at once: a refused create must not leave a file in
  // the overlay's view.
  if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
  *file = NewFile(key);
  names_.Changed(ParentPath(key));
  names_.Note(key);
  return code::kOk;
}

std::shared_ptr<OverlayFile> OverlayDisk::State::BaseFile(const std::string& key, const Entry& entry) {
  auto file = std::make_shared<OverlayFile>(entry, entry.size);
  names_.Put(key, OverlaySlot::File(file));
  // The name is a view of the slot's key, so the slot must be put first. A later Put at this path
  // replaces the slot but keeps the key, and the view with it.
  file->FoundAt(names_.KeyOf(key));
  return file;
}

std::shared_ptr<OverlayFile> OverlayDisk::State::NewFile(const std::string& key) {
  Entry entry;
  entry.kind = EntryKind::Regular;
  entry.ownerWritable = true;
  // The new file reports the device of its directory, as a file made on the same file system
  // would.
  entry.device = LookAt(ParentPath(key)).device;
  entry.inode = names_.NewInode();
  auto file = std::make_shared<OverlayFile>(entry);
  file->Written(names_.Tick());
  names_.Put(key, OverlaySlot::File(file));
  file->Named(names_.KeyOf(key));
  return file;
}

int OverlayDisk::State::AskBase(std::string_view origin, OpenMode mode) {
  // A file without an origin has nothing in the base to ask about, and a read-only open is not
  // checked again.
  if (origin.empty() || mode == OpenMode::ReadOnly) return code::kOk;
  FileHandle handle = -1;
  if (int opened = base_.Open(std::string(origin), WithoutCreate(mode), &handle, nullptr)) return opened;
  base_.Close(handle);
  return code::kOk;
}

// Forget must come before Clear: it subtracts the bytes that the contents hold in memory now, and
// after Clear that number would no longer match what was added to the total. No Remember follows,
// because emptied contents have no bytes to add.
void OverlayDisk::State::Empty(OverlayFile& file) {
  memory_.Forget(file.contents());
  file.contents().Clear(memory_.spill());
  file.Written(names_.Tick());
}

std::string OverlayDisk::State::WhyOpenFails(const std::string& path, OpenMode mode) {
  const std::string key = Key(path);
  const OverlayNames::View view = names_.See(key);
  if (view.where() == Where::Base) return base_.WhyOpenFails(key, mode);
  // After a base file "/a" is renamed to "/b", a question about "/b" goes to the base as "/a", the
  // name it knows.
  if (view.where() == Where::Slot && view.slot()->kind() == Kind::File &&
      !view.slot()->file()->origin().empty() && mode != OpenMode::ReadOnly)
    return base_.WhyOpenFails(std::string(view.slot()->file()->origin()), mode);
  return "";
}

}  // namespace xbd
