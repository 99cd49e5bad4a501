// The overlay disk's state, shared by the files that implement it:
// overlay_view.cc (what a path is in the overlay's view: its slots over
// the base), overlay_names.cc (renames, deletes and directories),
// overlay_files.cc (opens, reads and writes, memory and spill) and
// overlay_changes.cc (what the run changed against the base).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "disk/overlay_contents.h"
#include "disk/overlay_disk.h"
#include "disk/overlay_spill.h"
#include "records/failure.h"

namespace xbd {

// A file as the overlay holds it: a base file (read through until
// written), or one the overlay created. Shared by the name it has and by
// the handles open on it, so that a handle keeps the file when the name
// goes.
//
// Its names are views of the keys of the overlay's slots, not copies: a
// slot's key lives as long as the slot, the slot of a file's name as long
// as the file has it, and the slot of the base path it was found at as
// long as the file (once it moved away, that slot tells that the name is
// gone). A large board holds tens of thousands of them.
struct OverlayFile {
  Entry entry;                 // identity, owner-write bit and times; size from contents
  std::string_view origin;     // the base path it was found at, "" for a new file
  std::string_view path;       // the name it has now, "" once removed
  OverlayContents contents;
  FileHandle baseHandle = -1;  // open for reading while handles are
  int handles = 0;
  bool written = false;        // created, emptied or written by the overlay
};

struct OverlayDisk::State {
  enum class Kind { Gone, File, Directory };
  // What the overlay says of one path; a path without one reads through.
  struct Slot {
    Kind kind = Kind::Gone;
    // The file; for a directory the overlay made, one that holds only its
    // entry (few slots are one, and a slot of its own kind would make
    // every slot larger).
    std::shared_ptr<OverlayFile> file;
    // Whether the base's entries below this path are hidden: a directory
    // that the overlay made or removed, and whatever took its place.
    bool hides = false;
    // When the run first changed this path (1, 2, ...), 0 while it has not:
    // the order of the changes, kept in the slot rather than in a list of
    // the paths beside it, which would hold each path twice more.
    std::uint64_t touched = 0;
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

  State(Disk& base, Disk& spillDisk, Options given)
      : base(base),
        options(std::move(given)),
        spill(spillDisk, options.spillPlaces, options.fileSizeLimit) {}

  Disk& base;
  Options options;
  SpillSlots spill;
  std::unordered_map<std::string, Slot> slots;
  // The names that have slots, by the directory they are in: views of
  // the slots' keys, in a plain list (a large board has tens of thousands,
  // and a set would take three times the room of each).
  std::unordered_map<std::string, std::vector<std::string_view>> children;
  // The overlay's times of base directories whose listing it changed.
  std::unordered_map<std::string, std::int64_t> stamps;
  // The slots that hide the base below them; while there are none, no
  // look walks up a path.
  int hiding = 0;
  std::vector<Handle> handles;  // by the overlay's handle number
  std::vector<FileHandle> freeHandles;
  // The paths changed so far (the last `touched` given).
  std::uint64_t touches = 0;
  // The files with chunks in memory, and those chunks' bytes in all.
  std::unordered_set<OverlayFile*> inMemory;
  std::size_t memoryHeld = 0;
  std::int64_t clock = 0;  // the last time given (Tick)
  std::uint64_t inodesGiven = 0;

  std::string Key(const std::string& path);
  // Times that move with every change, never behind the host's clock.
  std::int64_t Tick();
  // From the top down, where no file system numbers its inodes.
  std::uint64_t NewInode() { return UINT64_MAX - inodesGiven++; }
  // The path changes now, unless it changed before. Every path noted has
  // a slot: the change put it there.
  void Note(const std::string& key) {
    if (Slot* slot = SlotAt(key); slot != nullptr && slot->touched == 0) slot->touched = ++touches;
  }
  Slot* SlotAt(const std::string& key) {
    auto it = slots.find(key);
    return it == slots.end() ? nullptr : &it->second;
  }
  View See(const std::string& key);
  void Put(const std::string& key, Slot slot);
  void Erase(const std::string& key);
  Slot FileSlot(std::shared_ptr<OverlayFile> file) {
    Slot slot;
    slot.kind = Kind::File;
    slot.file = std::move(file);
    return slot;
  }
  // A directory's listing changed: its times move.
  void Changed(const std::string& directory);
  Entry EntryOf(const OverlayFile& file) const {
    Entry entry = file.entry;
    entry.size = file.contents.size();
    return entry;
  }
  Entry Look(const std::string& key);
  // A base file, found at `key` with `entry`, in the slot at `key`.
  std::shared_ptr<OverlayFile> BaseFile(const std::string& key, const Entry& entry);
  // A new file, in the slot at `key`.
  std::shared_ptr<OverlayFile> NewFile(const std::string& key);
  // The key of the slot at `key`, which must have one.
  std::string_view KeyOf(const std::string& key) { return slots.find(key)->first; }
  // 0 when the directory that holds `key` is one, else what the host says
  // to a name in it: 2 when it is missing, 3 when it is no directory.
  int ParentCode(const std::string& key);
  // The code the base gives for a missing name whose directory it has not
  // told: 2, or 3 when the directory is no directory.
  int MissingCode(const std::string& key);
  // What the host says to a new, renamed or removed name in a directory:
  // the base's answer for its directories; the overlay's own take all.
  int MayChangeNamesIn(const std::string& directory);
  // The refusal a real open of an existing base file would give, asked of
  // the base in a mode that changes nothing.
  int AskBase(std::string_view origin, OpenMode mode);
  void Empty(OverlayFile& file);
  int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry);
  Handle* HandleOf(FileHandle handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= handles.size()) return nullptr;
    Handle& open = handles[static_cast<std::size_t>(handle)];
    return open.file ? &open : nullptr;
  }
  // The base file open for reading while the file needs it.
  int BaseOf(OverlayFile& file, OverlayContents::Base* from);
  int ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
             std::size_t* done);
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
  int MakeRoom(std::size_t more);
  int WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
              std::size_t* done);
  int Size(FileHandle handle, std::int64_t* size);
  int SyncFile(FileHandle handle) {
    return HandleOf(handle) == nullptr ? code::kNotOpen : code::kOk;
  }
  int Close(FileHandle handle);
  // A file that neither a name nor a handle holds any more.
  void Drop(OverlayFile& file);
  int Rename(const std::string& fromPath, const std::string& toPath);
  int Delete(const std::string& path);
  int MakeDirectory(const std::string& path);
  int RemoveDirectory(const std::string& path);
  int List(const std::string& directory, std::vector<std::string>* names);
  int FreeSpace(const std::string& directory, std::int64_t* bytes);
  std::string CurrentDirectory();
  std::string RealPath(const std::string& path);
  // The base file is open only while the file is.
  void CloseBaseOfClosed(OverlayFile& file);
  // Whether the file's bytes differ from those of the base file at `path`.
  bool Differs(OverlayFile& file, std::string_view path);
  // The change at a path that has a slot; false when it leaves nothing to
  // tell (no file before or after, or the bytes it had).
  bool ChangeOf(const std::string& key, const Slot& slot, Change* change);
  // The changed paths, in the order first touched.
  std::vector<const std::pair<const std::string, Slot>*> Touched();
  // Where each base file that moved is now, for the changes' renamedTo.
  void KnowMoves();
  void ForEachChange(const std::function<void(const Change&)>& visit);
  bool ChangeAt(std::string_view path, Change* change);
  // The base paths that a moved file came from, to the slot key it is at
  // now; made when the changes are asked for, again after the slots
  // changed (`generation` counts every Put and Erase).
  std::unordered_map<std::string_view, std::string_view> movedTo;
  std::uint64_t generation = 0;
  std::uint64_t movesOfGeneration = UINT64_MAX;

  // Nothing stays open in the base; the spill files close last, with the
  // slots (declared first).
  ~State();
};

}  // namespace xbd
