#include "disk/overlay_disk.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "disk/overlay_contents.h"
#include "disk/overlay_spill.h"
#include "disk/path_text.h"
#include "records/failure.h"

namespace xbd {
namespace {

bool Creates(OpenMode mode) {
  return mode == OpenMode::CreateReadWrite || mode == OpenMode::CreateWriteOnly;
}

bool Reads(OpenMode mode) {
  return mode == OpenMode::ReadOnly || mode == OpenMode::ReadWrite ||
         mode == OpenMode::CreateReadWrite;
}

// The open of an existing base file that asks the host the same as a
// create would, without emptying it.
OpenMode WithoutCreate(OpenMode mode) {
  switch (mode) {
    case OpenMode::CreateReadWrite: return OpenMode::ReadWrite;
    case OpenMode::CreateWriteOnly: return OpenMode::AppendOnly;
    default: return mode;
  }
}

}  // namespace

// A file as the overlay holds it: a base file (read through until
// written), or one the overlay created. Shared by the name it has and by
// the handles open on it, so that a handle keeps the file when the name
// goes.
struct OverlayFile {
  Entry entry;              // identity, owner-write bit and times; size from contents
  std::string origin;       // the base path it was found at, "" for a new file
  std::string path;         // the name it has now, "" once removed
  bool written = false;     // created, emptied or written by the overlay
  OverlayContents contents;
  FileHandle baseHandle = -1;  // open for reading while handles are
  int handles = 0;
};

struct OverlayDisk::State {
  enum class Kind { Gone, File, Directory };
  // What the overlay says of one path; a path without one reads through.
  struct Slot {
    Kind kind = Kind::Gone;
    std::shared_ptr<OverlayFile> file;
    Entry directory;  // of a directory the overlay made
    // Whether the base's entries below this path are hidden: a directory
    // that the overlay made or removed, and whatever took its place.
    bool hides = false;
  };
  enum class Where { Base, Slot, Absent, NoParent, ParentNotDirectory };
  struct View {
    Where where = Where::Base;
    Slot* slot = nullptr;
  };
  struct Handle {
    std::shared_ptr<OverlayFile> file;  // null once closed
    bool readable = false;
    bool writable = false;
    bool append = false;
    std::int64_t position = 0;
  };

  State(Disk& base, Disk& spillDisk, const Options& options)
      : base(base), options(options), spill(spillDisk, options.spillParent, options.fileSizeLimit) {}

  Disk& base;
  Options options;
  SpillSlots spill;
  std::unordered_map<std::string, Slot> slots;
  // The names that have slots, by the directory they are in.
  std::unordered_map<std::string, std::set<std::string>> children;
  // The overlay's times of base directories whose listing it changed.
  std::unordered_map<std::string, std::int64_t> stamps;
  int hiding = 0;
  std::vector<Handle> handles;
  std::vector<FileHandle> freeHandles;
  std::vector<std::string> order;
  std::unordered_set<std::string> ordered;
  std::unordered_set<OverlayFile*> inMemory;
  std::size_t memoryHeld = 0;
  std::int64_t clock = 0;
  std::uint64_t inodesGiven = 0;

  std::string Key(const std::string& path) {
    if (!path.empty() && path.front() == '/') return NormalPath(path);
    return NormalPath(ChildPath(base.CurrentDirectory(), path));
  }

  // Times that move with every change, never behind the host's clock.
  std::int64_t Tick() {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    clock = std::max(clock + 1, static_cast<std::int64_t>(now));
    return clock;
  }
  // From the top down, where no file system numbers its inodes.
  std::uint64_t NewInode() { return UINT64_MAX - inodesGiven++; }

  void Note(const std::string& key) {
    if (ordered.insert(key).second) order.push_back(key);
  }

  Slot* SlotAt(const std::string& key) {
    auto it = slots.find(key);
    return it == slots.end() ? nullptr : &it->second;
  }

  View See(const std::string& key) {
    View view;
    if (hiding > 0 && key != "/") {
      // The nearest path above with a slot decides, if it hides the base.
      std::string above = ParentPath(key);
      bool parent = true;
      while (true) {
        if (Slot* slot = SlotAt(above); slot != nullptr && slot->hides) {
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

  void Put(const std::string& key, Slot slot) {
    auto it = slots.find(key);
    if (it != slots.end()) {
      slot.hides = slot.hides || it->second.hides;
      if (it->second.hides) --hiding;
      it->second = std::move(slot);
    } else {
      children[ParentPath(key)].insert(LastComponent(key));
      it = slots.emplace(key, std::move(slot)).first;
    }
    if (it->second.hides) ++hiding;
  }

  void Erase(const std::string& key) {
    auto it = slots.find(key);
    if (it == slots.end()) return;
    if (it->second.hides) --hiding;
    slots.erase(it);
    auto siblings = children.find(ParentPath(key));
    if (siblings != children.end()) {
      siblings->second.erase(LastComponent(key));
      if (siblings->second.empty()) children.erase(siblings);
    }
  }

  Slot FileSlot(std::shared_ptr<OverlayFile> file) {
    Slot slot;
    slot.kind = Kind::File;
    slot.file = std::move(file);
    return slot;
  }

  // A directory's listing changed: its times move.
  void Changed(const std::string& directory) {
    if (Slot* slot = SlotAt(directory); slot != nullptr && slot->kind == Kind::Directory) {
      slot->directory.modified = slot->directory.changed = Tick();
      return;
    }
    stamps[directory] = Tick();
  }

  Entry EntryOf(const OverlayFile& file) const {
    Entry entry = file.entry;
    entry.size = file.contents.size();
    return entry;
  }

  Entry Look(const std::string& key) {
    View view = See(key);
    if (view.where == Where::Slot) {
      if (view.slot->kind == Kind::File) return EntryOf(*view.slot->file);
      if (view.slot->kind == Kind::Directory) return view.slot->directory;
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

  // A base file, found at `key` with `entry`.
  std::shared_ptr<OverlayFile> BaseFile(const std::string& key, const Entry& entry) {
    auto file = std::make_shared<OverlayFile>();
    file->entry = entry;
    file->origin = key;
    file->path = key;
    file->contents = OverlayContents(entry.size);
    return file;
  }

  std::shared_ptr<OverlayFile> NewFile(const std::string& key) {
    auto file = std::make_shared<OverlayFile>();
    const std::int64_t now = Tick();
    file->entry.kind = EntryKind::Regular;
    file->entry.ownerWritable = true;
    file->entry.device = Look(ParentPath(key)).device;
    file->entry.inode = NewInode();
    file->entry.modified = file->entry.changed = now;
    file->path = key;
    file->written = true;
    return file;
  }

  // The code the base gives for a missing name whose directory it has not
  // told: 2 when the directory is missing, 3 when it is no directory.
  int MissingCode(const std::string& key) {
    const Entry parent = Look(ParentPath(key));
    if (parent.kind == EntryKind::Missing) return code::kFileNotFound;
    return parent.kind == EntryKind::Directory ? code::kFileNotFound : code::kPathNotFound;
  }

  // The refusal a real open of an existing base file would give, asked of
  // the base in a mode that changes nothing.
  int AskBase(const std::string& origin, OpenMode mode) {
    if (origin.empty() || mode == OpenMode::ReadOnly) return code::kOk;
    FileHandle handle = -1;
    if (int opened = base.Open(origin, WithoutCreate(mode), &handle, nullptr)) return opened;
    base.Close(handle);
    return code::kOk;
  }

  void Empty(OverlayFile& file) {
    Forget(file);
    file.contents.Clear(spill);
    file.written = true;
    file.entry.modified = file.entry.changed = Tick();
  }

  int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) {
    const std::string key = Key(path);
    const bool create = Creates(mode);
    View view = See(key);
    std::shared_ptr<OverlayFile> file;
    bool made = false;
    switch (view.where) {
      case Where::NoParent: return code::kFileNotFound;
      case Where::ParentNotDirectory: return code::kPathNotFound;
      case Where::Absent: made = true; break;
      case Where::Slot:
        if (view.slot->kind == Kind::Directory) return code::kAccessDenied;
        if (view.slot->kind == Kind::Gone) {
          made = true;
          break;
        }
        file = view.slot->file;
        if (int refused = AskBase(file->origin, mode)) return refused;
        if (create) {
          Empty(*file);
          Note(key);
        }
        break;
      case Where::Base: {
        if (!create) {
          FileHandle opened = -1;
          Entry found;
          if (int refused = base.Open(key, mode, &opened, &found)) return refused;
          file = BaseFile(key, found);
          // An open for writing changes nothing by itself; the overlay's
          // reads take a handle that cannot write.
          if (mode == OpenMode::ReadOnly)
            file->baseHandle = opened;
          else
            base.Close(opened);
          Put(key, FileSlot(file));
          break;
        }
        const Entry found = base.Look(key);
        if (found.kind == EntryKind::Missing) {
          const Entry parent = Look(ParentPath(key));
          if (parent.kind == EntryKind::Missing) return code::kFileNotFound;
          if (parent.kind != EntryKind::Directory) return code::kPathNotFound;
          made = true;
          break;
        }
        if (found.kind != EntryKind::Regular) return code::kAccessDenied;
        if (int refused = AskBase(key, mode)) return refused;
        file = BaseFile(key, found);
        Empty(*file);
        Put(key, FileSlot(file));
        Note(key);
        break;
      }
    }
    if (made) {
      if (!create) return code::kFileNotFound;
      file = NewFile(key);
      Put(key, FileSlot(file));
      Changed(ParentPath(key));
      Note(key);
    }
    Handle opened;
    opened.file = file;
    opened.readable = Reads(mode);
    opened.writable = mode != OpenMode::ReadOnly;
    opened.append = mode == OpenMode::AppendOnly;
    ++file->handles;
    if (freeHandles.empty()) {
      *handle = static_cast<FileHandle>(handles.size());
      handles.push_back(std::move(opened));
    } else {
      *handle = freeHandles.back();
      freeHandles.pop_back();
      handles[static_cast<std::size_t>(*handle)] = std::move(opened);
    }
    if (entry != nullptr) *entry = EntryOf(*file);
    return code::kOk;
  }

  Handle* HandleOf(FileHandle handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= handles.size()) return nullptr;
    Handle& open = handles[static_cast<std::size_t>(handle)];
    return open.file ? &open : nullptr;
  }

  // The base file open for reading while the file needs it.
  int BaseOf(OverlayFile& file, OverlayContents::Base* from) {
    from->disk = &base;
    if (file.contents.needsBase() && file.baseHandle < 0) {
      if (int opened = base.Open(file.origin, OpenMode::ReadOnly, &file.baseHandle, nullptr))
        return opened == code::kTooManyOpenFiles ? opened : code::kAccessDenied;
    }
    from->handle = file.baseHandle;
    return code::kOk;
  }

  int ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
             std::size_t* done) {
    *done = 0;
    Handle* open = HandleOf(handle);
    if (open == nullptr || !open->readable || offset < 0) return code::kAccessDenied;
    OverlayFile& file = *open->file;
    OverlayContents::Base from;
    if (int got = BaseOf(file, &from)) return got;
    return file.contents.Read(from, spill, offset, data, size, done);
  }

  void Forget(OverlayFile& file) {
    memoryHeld -= file.contents.inMemory();
    inMemory.erase(&file);
  }
  void Remember(OverlayFile& file) {
    memoryHeld += file.contents.inMemory();
    if (file.contents.inMemory() > 0) inMemory.insert(&file);
  }

  // Moves the largest files held in memory to spill slots until `more`
  // bytes fit under the limit.
  int MakeRoom(std::size_t more) {
    while (memoryHeld + more > options.memoryLimit && !inMemory.empty()) {
      OverlayFile* largest = *std::max_element(
          inMemory.begin(), inMemory.end(), [](const OverlayFile* a, const OverlayFile* b) {
            return a->contents.inMemory() < b->contents.inMemory();
          });
      Forget(*largest);
      int spilled = largest->contents.Spill(spill);
      Remember(*largest);
      if (spilled != code::kOk) return code::kDiskFull;
    }
    return code::kOk;
  }

  int WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
              std::size_t* done) {
    *done = 0;
    Handle* open = HandleOf(handle);
    if (open == nullptr || !open->writable) return code::kNotOpen;
    std::shared_ptr<OverlayFile> file = open->file;
    const std::int64_t at = open->append ? file->contents.size() : offset < 0 ? open->position : offset;
    // What the host's limit on a file's size lets through: up to it, and
    // then a failed write, as the host's write loop meets it.
    std::size_t allowed = size;
    const std::int64_t limit = options.fileSizeLimit;
    if (limit >= 0 && at + static_cast<std::int64_t>(size) > limit)
      allowed = at < limit ? static_cast<std::size_t>(limit - at) : 0;
    int result = code::kOk;
    if (allowed > 0) {
      if (int room = MakeRoom(allowed)) return room;
      OverlayContents::Base from;
      if (BaseOf(*file, &from) != code::kOk) return code::kDiskFull;
      Forget(*file);
      result = file->contents.Write(from, spill, at, data, allowed, done);
      Remember(*file);
      if (result != code::kOk) result = code::kDiskFull;
      if (*done > 0) {
        file->written = true;
        file->entry.modified = file->entry.changed = Tick();
        if (!file->path.empty()) Note(file->path);
      }
    }
    if (offset < 0 || open->append) open->position = at + static_cast<std::int64_t>(*done);
    if (result == code::kOk && allowed < size) result = code::kDiskFull;
    return result;
  }

  int Size(FileHandle handle, std::int64_t* size) {
    Handle* open = HandleOf(handle);
    if (open == nullptr) return code::kNotOpen;
    *size = open->file->contents.size();
    return code::kOk;
  }

  int SyncFile(FileHandle handle) { return HandleOf(handle) == nullptr ? code::kNotOpen : code::kOk; }

  int Close(FileHandle handle) {
    Handle* open = HandleOf(handle);
    if (open == nullptr) return code::kNotOpen;
    std::shared_ptr<OverlayFile> file = std::move(open->file);
    *open = Handle{};
    freeHandles.push_back(handle);
    if (--file->handles > 0) return code::kOk;
    if (file->baseHandle >= 0) {
      base.Close(file->baseHandle);
      file->baseHandle = -1;
    }
    // A base file that was only read needs no slot any more.
    if (!file->written && file->path == file->origin && !file->path.empty()) {
      Slot* slot = SlotAt(file->path);
      if (slot != nullptr && slot->file == file && !slot->hides) Erase(file->path);
    }
    if (file.use_count() == 1) Drop(*file);
    return code::kOk;
  }

  // A file that neither a name nor a handle holds any more.
  void Drop(OverlayFile& file) {
    Forget(file);
    file.contents.Release(spill);
  }

  int Rename(const std::string& fromPath, const std::string& toPath) {
    const std::string from = Key(fromPath), to = Key(toPath);
    // The host's codes: the directories first (2 for a missing one, 3 for
    // a file on the way), then the file, then the new name.
    const View target = See(to);
    if (target.where == Where::NoParent) return code::kFileNotFound;
    if (target.where == Where::ParentNotDirectory) return code::kPathNotFound;
    const Entry toDirectory = Look(ParentPath(to));
    if (toDirectory.kind == EntryKind::Missing) return code::kFileNotFound;
    if (toDirectory.kind != EntryKind::Directory) return code::kPathNotFound;
    const View source = See(from);
    if (source.where == Where::NoParent || source.where == Where::Absent) return code::kFileNotFound;
    if (source.where == Where::ParentNotDirectory) return code::kPathNotFound;
    std::shared_ptr<OverlayFile> file;
    if (source.where == Where::Slot) {
      if (source.slot->kind == Kind::Gone) return code::kFileNotFound;
      // The programs rename data files only; a directory stays where it is.
      if (source.slot->kind == Kind::Directory) return code::kAccessDenied;
      file = source.slot->file;
    } else {
      const Entry found = base.Look(from);
      if (found.kind == EntryKind::Missing) return MissingCode(from);
      if (found.kind != EntryKind::Regular) return code::kAccessDenied;
      file = BaseFile(from, found);
    }
    if (Look(to).kind != EntryKind::Missing) return code::kAccessDenied;
    if (from == to) return code::kOk;
    Slot gone;
    Put(from, gone);
    file->path = to;
    file->entry.changed = Tick();
    Put(to, FileSlot(file));
    Changed(ParentPath(from));
    Changed(ParentPath(to));
    Note(from);
    Note(to);
    return code::kOk;
  }

  int Delete(const std::string& path) {
    const std::string key = Key(path);
    const View view = See(key);
    if (view.where == Where::NoParent || view.where == Where::Absent) return code::kFileNotFound;
    if (view.where == Where::ParentNotDirectory) return code::kPathNotFound;
    if (view.where == Where::Slot) {
      if (view.slot->kind == Kind::Gone) return code::kFileNotFound;
      if (view.slot->kind == Kind::Directory) return code::kAccessDenied;
      std::shared_ptr<OverlayFile> file = view.slot->file;
      file->path.clear();
      Put(key, Slot{});
      if (file.use_count() == 1) Drop(*file);
    } else {
      const Entry found = base.Look(key);
      if (found.kind == EntryKind::Missing) return MissingCode(key);
      if (found.kind == EntryKind::Directory) return code::kAccessDenied;
      Put(key, Slot{});
    }
    Changed(ParentPath(key));
    Note(key);
    return code::kOk;
  }

  int MakeDirectory(const std::string& path) {
    const std::string key = Key(path);
    const View view = See(key);
    if (view.where == Where::NoParent || view.where == Where::ParentNotDirectory)
      return code::kPathNotFound;
    const Entry parent = Look(ParentPath(key));
    if (parent.kind != EntryKind::Directory) return code::kPathNotFound;
    if (Look(key).kind != EntryKind::Missing) return code::kAccessDenied;
    Slot made;
    made.kind = Kind::Directory;
    made.hides = true;
    made.directory.kind = EntryKind::Directory;
    made.directory.ownerWritable = true;
    made.directory.device = parent.device;
    made.directory.inode = NewInode();
    made.directory.modified = made.directory.changed = Tick();
    Put(key, std::move(made));
    Changed(ParentPath(key));
    Note(key);
    return code::kOk;
  }

  int RemoveDirectory(const std::string& path) {
    const std::string key = Key(path);
    const Entry found = Look(key);
    if (found.kind == EntryKind::Missing) return code::kPathNotFound;
    std::vector<std::string> names;
    if (found.kind != EntryKind::Directory || key == "/" || List(key, &names) != code::kOk ||
        !names.empty())
      return code::kAccessDenied;
    Slot gone;
    gone.hides = true;
    Put(key, std::move(gone));
    Changed(ParentPath(key));
    Note(key);
    return code::kOk;
  }

  int List(const std::string& directory, std::vector<std::string>* names) {
    const std::string key = Key(directory);
    const View view = See(key);
    auto own = children.find(key);
    if (view.where == Where::Slot) {
      if (view.slot->kind != Kind::Directory) return code::kPathNotFound;
      if (own != children.end())
        for (const std::string& name : own->second)
          if (slots[ChildPath(key, name)].kind != Kind::Gone) names->push_back(name);
      return code::kOk;
    }
    if (view.where != Where::Base) return code::kPathNotFound;
    if (own == children.end()) return base.List(key, names);
    std::vector<std::string> found;
    if (int listed = base.List(key, &found)) return listed;
    std::unordered_set<std::string> seen;
    for (std::string& name : found) {
      if (own->second.count(name) && slots[ChildPath(key, name)].kind == Kind::Gone) continue;
      seen.insert(name);
      names->push_back(std::move(name));
    }
    for (const std::string& name : own->second)
      if (!seen.count(name) && slots[ChildPath(key, name)].kind != Kind::Gone)
        names->push_back(name);
    return code::kOk;
  }

  int FreeSpace(const std::string& directory, std::int64_t* bytes) {
    std::string key = Key(directory);
    if (Look(key).kind != EntryKind::Directory) return code::kPathNotFound;
    // A directory the overlay made is on the file system of the one above.
    while (See(key).where != Where::Base && key != "/") key = ParentPath(key);
    return base.FreeSpace(key, bytes);
  }

  std::string CurrentDirectory() {
    std::string current = base.CurrentDirectory();
    if (hiding > 0 && current != "." && Look(current).kind != EntryKind::Directory) return ".";
    return current;
  }

  std::string RealPath(const std::string& path) {
    const std::string key = Key(path);
    const View view = See(key);
    if (view.where == Where::Base) return base.RealPath(key);
    if (view.where != Where::Slot || view.slot->kind == Kind::Gone) return "";
    std::string parent = RealPath(ParentPath(key));
    return parent.empty() ? parent : ChildPath(parent, LastComponent(key));
  }

  // Whether the file's bytes differ from those of the base file at `path`.
  bool Differs(OverlayFile& file, const std::string& path) {
    if (!file.written && file.origin == path) return false;
    const Entry before = base.Look(path);
    if (before.kind != EntryKind::Regular || before.size != file.contents.size()) return true;
    if (file.origin == path && file.contents.untouched()) return false;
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
    if (file.handles == 0 && file.baseHandle >= 0) {
      base.Close(file.baseHandle);
      file.baseHandle = -1;
    }
    return differs;
  }

  std::vector<Change> Changes() {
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

  // Nothing stays open in the base; the spill files close last, with the
  // slots (declared first).
  ~State() {
    for (Handle& open : handles)
      if (open.file && open.file->baseHandle >= 0) {
        base.Close(open.file->baseHandle);
        open.file->baseHandle = -1;
      }
  }
};

OverlayDisk::OverlayDisk(Disk& base, Disk& spill, Options options)
    : base_(base), spill_(spill), options_(std::move(options)),
      state_(std::make_unique<State>(base_, spill_, options_)) {}

OverlayDisk::~OverlayDisk() = default;

std::vector<OverlayDisk::Change> OverlayDisk::Changes() { return state_->Changes(); }

int OverlayDisk::Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) {
  return state_->Open(path, mode, handle, entry);
}
int OverlayDisk::ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
                        std::size_t* done) {
  return state_->ReadAt(handle, offset, data, size, done);
}
int OverlayDisk::WriteAt(FileHandle handle, std::int64_t offset, const void* data,
                         std::size_t size, std::size_t* done) {
  return state_->WriteAt(handle, offset, data, size, done);
}
int OverlayDisk::Size(FileHandle handle, std::int64_t* size) { return state_->Size(handle, size); }
int OverlayDisk::SyncFile(FileHandle handle) { return state_->SyncFile(handle); }
int OverlayDisk::Close(FileHandle handle) { return state_->Close(handle); }
int OverlayDisk::Rename(const std::string& from, const std::string& to) {
  return state_->Rename(from, to);
}
int OverlayDisk::Delete(const std::string& path) { return state_->Delete(path); }
int OverlayDisk::MakeDirectory(const std::string& path) { return state_->MakeDirectory(path); }
int OverlayDisk::RemoveDirectory(const std::string& path) { return state_->RemoveDirectory(path); }
int OverlayDisk::List(const std::string& directory, std::vector<std::string>* names) {
  return state_->List(directory, names);
}
Entry OverlayDisk::Look(const std::string& path) { return state_->Look(state_->Key(path)); }
// Nothing of the overlay's is on a disk to sync; what a real sync's
// failure would be cannot be foreseen.
int OverlayDisk::SyncFileSystem(const std::string&) { return code::kOk; }
std::string OverlayDisk::CurrentDirectory() { return state_->CurrentDirectory(); }
std::string OverlayDisk::RealPath(const std::string& path) { return state_->RealPath(path); }
int OverlayDisk::FreeSpace(const std::string& directory, std::int64_t* bytes) {
  return state_->FreeSpace(directory, bytes);
}

}  // namespace xbd
