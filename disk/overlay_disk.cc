/*
 * Presents the overlay as an ordinary Disk by handing nearly every call to a State object, which
 * holds the names, handles, contents and changes. The base disk and the spill disk are borrowed by
 * reference and must outlive the overlay. Building State wires its parts together, and destroying
 * it lets go of what open files still hold on the base.
 */
#include "disk/overlay_disk.h"

#include <utility>

#include "disk/overlay_state.h"

namespace xbd {

// The change tracker keeps references to names_ and to the spill slots of memory_, so both must
// stay in place as long as it does. The size limit goes to two users: State's own field and
// memory_.
OverlayDisk::State::State(Disk& base, Disk& spillDisk, Options options)
    : base_(base),
      outOfRoom_(std::move(options.outOfRoom)),
      fileSizeLimit_(options.fileSizeLimit),
      memory_(spillDisk, std::move(options.spillPlaces), options.fileSizeLimit, options.memoryLimit,
              options.memoryBound),
      changes_(base, names_, memory_.spill()) {}

// The body runs before the members are destroyed, so files left open can still be reached here.
// The base lives on after the overlay, and handles not closed now would stay open on it.
OverlayDisk::State::~State() {
  handles_.ForEachOpenFile([&](OverlayFile& file) { file.CloseBase(base_); });
}

OverlayDisk::OverlayDisk(Disk& base, Disk& spill, Options options)
    : base_(base), state_(std::make_unique<State>(base, spill, std::move(options))) {}

// Defined here, where State is a complete type; unique_ptr could not delete it from the header,
// which just declares it.
OverlayDisk::~OverlayDisk() = default;

void OverlayDisk::ForEachChange(const std::function<void(const Change&)>& visit) {
  state_->ForEachChange(visit);
}
bool OverlayDisk::ChangeAt(std::string_view path, Change* change) { return state_->ChangeAt(path, change); }
// The entries are copied but their paths are not: the string views still point into the overlay,
// so use the list before the next change to it.
std::vector<OverlayDisk::Change> OverlayDisk::Changes() {
  std::vector<Change> changes;
  state_->ForEachChange([&](const Change& change) { changes.push_back(change); });
  return changes;
}

std::size_t OverlayDisk::BytesInMemory() const { return state_->BytesInMemory(); }

int OverlayDisk::Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) {
  return state_->Open(path, mode, handle, entry);
}
std::string OverlayDisk::WhyOpenFails(const std::string& path, OpenMode mode) {
  return state_->WhyOpenFails(path, mode);
}
int OverlayDisk::ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
                        std::size_t* done) {
  return state_->ReadAt(handle, offset, data, size, done);
}
// The offset passes on as given, and its meaning is settled below: -1 writes at the handle's own
// position, which starts at 0, and a handle opened to append writes at the end whatever the
// offset.
int OverlayDisk::WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
                         std::size_t* done) {
  return state_->WriteAt(handle, offset, data, size, done);
}
int OverlayDisk::Size(FileHandle handle, std::int64_t* size) { return state_->Size(handle, size); }
int OverlayDisk::SyncFile(FileHandle handle) { return state_->SyncFile(handle); }
int OverlayDisk::Close(FileHandle handle) { return state_->Close(handle); }
int OverlayDisk::Rename(const std::string& from, const std::string& to) { return state_->Rename(from, to); }
int OverlayDisk::Delete(const std::string& path) { return state_->Delete(path); }
int OverlayDisk::MakeDirectory(const std::string& path) { return state_->MakeDirectory(path); }
int OverlayDisk::RemoveDirectory(const std::string& path) { return state_->RemoveDirectory(path); }
int OverlayDisk::List(const std::string& directory, std::vector<std::string>* names) {
  return state_->List(directory, names);
}
Entry OverlayDisk::Look(const std::string& path) { return state_->Look(path); }
// Nothing of the overlay's is on a disk to sync; what a real sync's
// failure would be cannot be foreseen.
int OverlayDisk::SyncFileSystem(const std::string&) { return code::kOk; }
std::string OverlayDisk::CurrentDirectory() { return state_->CurrentDirectory(); }
std::string OverlayDisk::RealPath(const std::string& path) { return state_->RealPath(path); }
int OverlayDisk::FreeSpace(const std::string& directory, std::int64_t* bytes) {
  return state_->FreeSpace(directory, bytes);
}

}  // namespace xbd
