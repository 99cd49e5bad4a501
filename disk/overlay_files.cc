// Opens, reads and writes in the overlay: a base file is read through
// until written, its chunks copied on the first write; new contents stay
// in memory up to the limit and move to spill slots past it.
#include <algorithm>

#include "disk/overlay_state.h"
#include "disk/path_text.h"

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

// A base file, found at `key` with `entry`.
std::shared_ptr<OverlayFile> OverlayDisk::State::BaseFile(const std::string& key,
                                                          const Entry& entry) {
  auto file = std::make_shared<OverlayFile>();
  file->entry = entry;
  file->contents = OverlayContents(entry.size);
  Put(key, FileSlot(file));
  file->origin = file->path = KeyOf(key);
  return file;
}

std::shared_ptr<OverlayFile> OverlayDisk::State::NewFile(const std::string& key) {
  auto file = std::make_shared<OverlayFile>();
  const std::int64_t now = Tick();
  file->entry.kind = EntryKind::Regular;
  file->entry.ownerWritable = true;
  file->entry.device = Look(ParentPath(key)).device;
  file->entry.inode = NewInode();
  file->entry.modified = file->entry.changed = now;
  file->written = true;
  Put(key, FileSlot(file));
  file->path = KeyOf(key);
  return file;
}

// The refusal a real open of an existing base file would give, asked of
// the base in a mode that changes nothing.
int OverlayDisk::State::AskBase(std::string_view origin, OpenMode mode) {
  if (origin.empty() || mode == OpenMode::ReadOnly) return code::kOk;
  FileHandle handle = -1;
  if (int opened = base.Open(std::string(origin), WithoutCreate(mode), &handle, nullptr)) return opened;
  base.Close(handle);
  return code::kOk;
}

void OverlayDisk::State::Empty(OverlayFile& file) {
  Forget(file);
  file.contents.Clear(spill);
  file.written = true;
  file.entry.modified = file.entry.changed = Tick();
}

int OverlayDisk::State::Open(const std::string& path, OpenMode mode, FileHandle* handle,
                             Entry* entry) {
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
        break;
      }
      const Entry found = base.Look(key);
      if (found.kind == EntryKind::Missing) {
        if (int refused = ParentCode(key)) return refused;
        made = true;
        break;
      }
      if (found.kind != EntryKind::Regular) return code::kAccessDenied;
      if (int refused = AskBase(key, mode)) return refused;
      file = BaseFile(key, found);
      Empty(*file);
      Note(key);
      break;
    }
  }
  if (made) {
    if (!create) return code::kFileNotFound;
    if (int refused = MayChangeNamesIn(ParentPath(key))) return refused;
    file = NewFile(key);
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

// The base file open for reading while the file needs it.
int OverlayDisk::State::BaseOf(OverlayFile& file, OverlayContents::Base* from) {
  from->disk = &base;
  if (file.contents.needsBase() && file.baseHandle < 0) {
    if (int opened = base.Open(std::string(file.origin), OpenMode::ReadOnly, &file.baseHandle, nullptr))
      return opened == code::kTooManyOpenFiles ? opened : code::kAccessDenied;
  }
  from->handle = file.baseHandle;
  return code::kOk;
}

int OverlayDisk::State::ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
                               std::size_t* done) {
  *done = 0;
  Handle* open = HandleOf(handle);
  if (open == nullptr || !open->readable || offset < 0) return code::kAccessDenied;
  OverlayFile& file = *open->file;
  OverlayContents::Base from;
  if (int got = BaseOf(file, &from)) return got;
  return file.contents.Read(from, spill, offset, data, size, done);
}

// Moves the largest files held in memory to spill slots until `more`
// bytes fit under half the limit; 101 when the spill cannot take them
// (what was not moved stays in memory). Half, so that a board of
// thousands of small files is not sorted again at every write: looking
// for the largest file at each write past the limit took a quarter of the
// rehearsal's time on a board of 9999 file sections.
int OverlayDisk::State::MakeRoom(std::size_t more) {
  if (memoryHeld + more <= options.memoryLimit) return code::kOk;
  if (!spill.exhausted()) {
    std::vector<OverlayFile*> largestFirst(inMemory.begin(), inMemory.end());
    std::sort(largestFirst.begin(), largestFirst.end(), [](const OverlayFile* a, const OverlayFile* b) {
      return a->contents.inMemory() > b->contents.inMemory();
    });
    for (OverlayFile* file : largestFirst) {
      if (memoryHeld + more <= options.memoryLimit / 2) break;
      Forget(*file);
      const int spilled = file->contents.Spill(spill);
      Remember(*file);
      if (spilled != code::kOk) return code::kDiskFull;
    }
  }
  return spill.exhausted() && memoryHeld + more > options.memoryLimit ? code::kDiskFull : code::kOk;
}

int OverlayDisk::State::WriteAt(FileHandle handle, std::int64_t offset, const void* data,
                                std::size_t size, std::size_t* done) {
  *done = 0;
  Handle* open = HandleOf(handle);
  if (open == nullptr || !open->writable) return code::kNotOpen;
  std::shared_ptr<OverlayFile> file = open->file;
  const std::int64_t at = open->append ? file->contents.size()
                          : offset < 0 ? open->position
                                       : offset;
  // What the host's limit on a file's size lets through: up to it, and
  // then a failed write, as the host's write loop meets it.
  std::size_t allowed = size;
  const std::int64_t limit = options.fileSizeLimit;
  if (limit >= 0 && at + static_cast<std::int64_t>(size) > limit)
    allowed = at < limit ? static_cast<std::size_t>(limit - at) : 0;
  int result = code::kOk;
  if (allowed > 0) {
    // Where the spill takes nothing more, the bytes stay in memory, up to
    // the bound: past it the rehearsal is out of room, not the run.
    const bool toMemory = !file->contents.spilled() || spill.exhausted();
    if (toMemory && MakeRoom(allowed) != code::kOk && memoryHeld + allowed > options.memoryBound) {
      if (options.outOfRoom) options.outOfRoom();
      return code::kDiskFull;
    }
    OverlayContents::Base from;
    if (BaseOf(*file, &from) != code::kOk) return code::kDiskFull;
    Forget(*file);
    result = file->contents.Write(from, spill, at, data, allowed, done);
    Remember(*file);
    if (result != code::kOk) result = code::kDiskFull;
    if (*done > 0) {
      file->written = true;
      file->entry.modified = file->entry.changed = Tick();
      if (!file->path.empty()) Note(std::string(file->path));
    }
  }
  if (offset < 0 || open->append) open->position = at + static_cast<std::int64_t>(*done);
  if (result == code::kOk && allowed < size) result = code::kDiskFull;
  return result;
}

int OverlayDisk::State::Size(FileHandle handle, std::int64_t* size) {
  Handle* open = HandleOf(handle);
  if (open == nullptr) return code::kNotOpen;
  *size = open->file->contents.size();
  return code::kOk;
}

// The base file is open only while the file is.
void OverlayDisk::State::CloseBaseOfClosed(OverlayFile& file) {
  if (file.handles == 0 && file.baseHandle >= 0) {
    base.Close(file.baseHandle);
    file.baseHandle = -1;
  }
}

int OverlayDisk::State::Close(FileHandle handle) {
  Handle* open = HandleOf(handle);
  if (open == nullptr) return code::kNotOpen;
  std::shared_ptr<OverlayFile> file = std::move(open->file);
  *open = Handle{};
  freeHandles.push_back(handle);
  if (--file->handles > 0) return code::kOk;
  CloseBaseOfClosed(*file);
  // A base file that was only read needs no slot any more.
  if (!file->written && file->path == file->origin && !file->path.empty()) {
    const std::string key(file->path);
    Slot* slot = SlotAt(key);
    if (slot != nullptr && slot->file == file && !slot->hides) {
      // Its names go with the slot; nothing holds the file after this.
      file->path = file->origin = {};
      Erase(key);
    }
  }
  if (file.use_count() == 1) Drop(*file);
  return code::kOk;
}

// A file that neither a name nor a handle holds any more.
void OverlayDisk::State::Drop(OverlayFile& file) {
  Forget(file);
  file.contents.Release(spill);
}

}  // namespace xbd
