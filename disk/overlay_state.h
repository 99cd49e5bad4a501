// What an OverlayDisk is made of: its names (overlay_names.h), the
// handles open on its files (overlay_handles.h), the memory budget with
// its spill (overlay_memory.h) and the change log (overlay_changes.h),
// and the disk operations over them: overlay_open.cc, overlay_files.cc
// (reads, writes, closes), overlay_renames.cc (renames, deletes and
// directories) and overlay_view.cc (looks, listings and paths).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "disk/overlay_changes.h"
#include "disk/overlay_disk.h"
#include "disk/overlay_file.h"
#include "disk/overlay_handles.h"
#include "disk/overlay_memory.h"
#include "disk/overlay_names.h"
#include "disk/result_codes.h"

namespace xbd {

class OverlayDisk::State {
 public:
  State(Disk& base, Disk& spillDisk, Options options);
  // Nothing stays open in the base.
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  std::size_t BytesInMemory() const { return memory_.held(); }
  void ForEachChange(const std::function<void(const Change&)>& visit) { changes_.ForEachChange(visit); }
  bool ChangeAt(std::string_view path, Change* change) { return changes_.ChangeAt(path, change); }

  int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry);
  // Asked where a real open would be: the base for a path that the
  // overlay has not touched, or for the base file a slot holds when it is
  // opened for writing (AskBase); a file of the overlay's own opens.
  std::string WhyOpenFails(const std::string& path, OpenMode mode);
  int ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size, std::size_t* done);
  int WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size, std::size_t* done);
  int Size(FileHandle handle, std::int64_t* size);
  int SyncFile(FileHandle handle) { return handles_.Find(handle) == nullptr ? code::kNotOpen : code::kOk; }
  int Close(FileHandle handle);
  int Rename(const std::string& fromPath, const std::string& toPath);
  int Delete(const std::string& path);
  int MakeDirectory(const std::string& path);
  int RemoveDirectory(const std::string& path);
  int List(const std::string& directory, std::vector<std::string>* names);
  Entry Look(const std::string& path) { return LookAt(Key(path)); }
  int FreeSpace(const std::string& directory, std::int64_t* bytes);
  std::string CurrentDirectory();
  std::string RealPath(const std::string& path);

 private:
  using Kind = OverlaySlot::Kind;
  using Where = OverlayNames::Where;

  // The path made absolute from the base's current directory, with "."
  // and ".." walked: the key of its slot.
  std::string Key(const std::string& path);
  Entry LookAt(const std::string& key) { return names_.Look(base_, key); }

  // An open of each case: a name the overlay holds, a name that reads
  // through, a create over a base file, a new file where none is.
  int OpenHeld(const std::string& key, OpenMode mode, const OverlaySlot& slot,
               std::shared_ptr<OverlayFile>* file);
  int OpenThrough(const std::string& key, OpenMode mode, std::shared_ptr<OverlayFile>* file);
  int CreateOverBase(const std::string& key, OpenMode mode, std::shared_ptr<OverlayFile>* file);
  int OpenNew(const std::string& key, OpenMode mode, std::shared_ptr<OverlayFile>* file);
  // A base file, found at `key` with `entry`, in the slot at `key`.
  std::shared_ptr<OverlayFile> BaseFile(const std::string& key, const Entry& entry);
  // A new file, in the slot at `key`.
  std::shared_ptr<OverlayFile> NewFile(const std::string& key);
  // The refusal a real open of an existing base file would give, asked of
  // the base in a mode that changes nothing.
  int AskBase(std::string_view origin, OpenMode mode);
  // A create over the file: no bytes left.
  void Empty(OverlayFile& file);
  // A file that neither a name nor a handle holds any more.
  void Drop(OverlayFile& file);

  // 0 when the directory that holds `key` is one, else what the host says
  // to a name in it: 2 when it is missing, 3 when it is no directory.
  int ParentCode(const std::string& key);
  // The code the base gives for a missing name whose directory it has not
  // told: 2, or 3 when the directory is no directory.
  int MissingCode(const std::string& key);
  // What the host says to a new, renamed or removed name in a directory:
  // the base's answer for its directories; the overlay's own take all.
  int MayChangeNamesIn(const std::string& directory);

  Disk& base_;
  std::function<void()> outOfRoom_;
  std::int64_t fileSizeLimit_;
  // The spill files close last, after every file that has slots in them.
  OverlayMemory memory_;
  OverlayNames names_;
  OverlayHandles handles_;
  OverlayChanges changes_;
};

}  // namespace xbd
