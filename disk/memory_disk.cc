/*
 * Keeps a whole file tree in one sorted map from absolute path to node, so what lies below a
 * directory is the run of keys that begin with its path and a slash. Calls that take a path first
 * bring it to its absolute form and then look it up; Make puts in new nodes and numbers them. Open
 * hands out indexes into open_, and the calls on a handle go from there to the path and on to the
 * node, so two handles on one file see each other's writes. A single counter, clock_, gives the
 * change times of nodes and of their parent directories.
 */
#include "disk/memory_disk.h"

#include <algorithm>
#include <cstring>

#include "disk/path_text.h"
#include "disk/result_codes.h"

namespace xbd {
MemoryDisk::MemoryDisk() {
  // The root has to be there before the first call, because Open, Rename and MakeDirectory refuse
  // a path whose parent they can't find. It takes inode 1, which leaves 0 to mean a node that has
  // no number yet.
  Node& root = nodes_["/"];
  root.kind = EntryKind::Directory;
  root.inode = nextInode_++;
}

std::string MemoryDisk::Absolute(const std::string& path) const {
  // Nodes are found by comparing text, so each spelling of a path must end as the same key: with
  // /t as the current directory, A and /t/A both become /t/A.
  if (!path.empty() && path.front() == '/') return NormalPath(path);
  std::string joined = current_;
  joined += '/';
  joined += path;
  return NormalPath(joined);
}

// The pointer stays good while other nodes are added, since a std::map doesn't move its elements;
// erasing the node ends it.
MemoryDisk::Node* MemoryDisk::Find(const std::string& absolute) {
  auto it = nodes_.find(absolute);
  return it == nodes_.end() ? nullptr : &it->second;
}

// Takes the path of the entry, not of the directory. The entry itself isn't looked up, so this
// also works after it was erased.
void MemoryDisk::Touch(const std::string& absolute) {
  if (Node* parent = Find(ParentPath(absolute))) parent->changed = ++clock_;
}

MemoryDisk::Node& MemoryDisk::Make(const std::string& absolute, EntryKind kind) {
  // Recurses upwards until an ancestor exists: on an empty disk /a/b/c makes /a, then /a/b, then
  // the node itself.
  if (absolute != "/" && Find(ParentPath(absolute)) == nullptr)
    Make(ParentPath(absolute), EntryKind::Directory);
  Node& node = nodes_[absolute];
  node.kind = kind;
  // The node may have existed already; it then keeps its inode and so stays the same file to a
  // caller that compares inodes.
  if (node.inode == 0) node.inode = nextInode_++;
  node.changed = ++clock_;
  Touch(absolute);
  return node;
}

void MemoryDisk::AddDirectory(const std::string& path) { Make(Absolute(path), EntryKind::Directory); }

void MemoryDisk::AddFile(const std::string& path, const std::string& bytes, bool ownerWritable) {
  Node& node = Make(Absolute(path), EntryKind::Regular);
  node.bytes = bytes;
  node.ownerWritable = ownerWritable;
}

void MemoryDisk::AddOther(const std::string& path) { Make(Absolute(path), EntryKind::Other); }

std::string MemoryDisk::Contents(const std::string& path) const {
  auto it = nodes_.find(Absolute(path));
  return it == nodes_.end() ? std::string() : it->second.bytes;
}

std::map<std::string, std::string> MemoryDisk::Snapshot() const {
  std::map<std::string, std::string> snapshot;
  for (const auto& [path, node] : nodes_) {
    // The mark at the end puts the kind into the key, so an empty file replaced by an empty
    // directory of the same name still shows as a difference.
    if (node.kind == EntryKind::Directory)
      snapshot[path + "/"] = "";
    else if (node.kind == EntryKind::Other)
      snapshot[path + "?"] = "";
    else
      snapshot[path] = node.bytes;
  }
  return snapshot;
}

std::size_t MemoryDisk::OpenHandles() const {
  // Closed files keep their slot with an empty path, so the size of open_ would count them too.
  return static_cast<std::size_t>(
      std::count_if(open_.begin(), open_.end(), [](const OpenFile& file) { return !file.path.empty(); }));
}

int MemoryDisk::Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) {
  const std::string absolute = Absolute(path);
  Node* parent = Find(ParentPath(absolute));
  // The two codes differ on purpose: a missing parent is answered as a missing file, a parent that
  // is not a directory as a bad path. The contract test expects both.
  if (parent == nullptr) return code::kFileNotFound;
  if (parent->kind != EntryKind::Directory) return code::kPathNotFound;
  Node* node = Find(absolute);
  const bool create = mode == OpenMode::CreateReadWrite || mode == OpenMode::CreateWriteOnly;
  if (node == nullptr) {
    if (!create) return code::kFileNotFound;
    node = &Make(absolute, EntryKind::Regular);
  }
  // Has to come before the emptying below, so that a directory or other special entry is refused
  // unchanged.
  if (node->kind != EntryKind::Regular) return code::kAccessDenied;
  if (create) {
    node->bytes.clear();
    node->changed = ++clock_;
  }
  OpenFile file;
  file.path = absolute;
  file.writable = mode != OpenMode::ReadOnly;
  file.append = mode == OpenMode::AppendOnly;
  // Slots are not reused: after opening 0 and 1 and closing 0, the next handle is 2, and the stale
  // 0 can't reach another file.
  open_.push_back(file);
  *handle = static_cast<FileHandle>(open_.size() - 1);
  // Looked up last, so that a file just created or emptied is told with size 0.
  if (entry != nullptr) *entry = Look(absolute);
  return code::kOk;
}

// Null stands for a handle out of range, closed, or read-only when writing is asked, and for a
// path that is no longer in the map. The callers turn it into their own code.
MemoryDisk::Node* MemoryDisk::HandleNode(FileHandle handle, bool forWriting) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= open_.size()) return nullptr;
  const OpenFile& file = open_[static_cast<std::size_t>(handle)];
  if (file.path.empty() || (forWriting && !file.writable)) return nullptr;
  return Find(file.path);
}

int MemoryDisk::ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
                       std::size_t* done) {
  *done = 0;
  Node* node = HandleNode(handle, false);
  if (node == nullptr || offset < 0) return code::kAccessDenied;
  const auto length = static_cast<std::int64_t>(node->bytes.size());
  // Reading at or past the end succeeds with nothing read. Before the end the count is cut: 8
  // bytes asked at offset 4 of a 6-byte file give 2.
  if (offset >= length) return code::kOk;
  *done = std::min(size, static_cast<std::size_t>(length - offset));
  std::memcpy(data, node->bytes.data() + offset, *done);
  return code::kOk;
}

int MemoryDisk::WriteAt(FileHandle handle, std::int64_t offset, const void* data, std::size_t size,
                        std::size_t* done) {
  *done = 0;
  Node* node = HandleNode(handle, true);
  if (node == nullptr) return code::kNotOpen;
  OpenFile& file = open_[static_cast<std::size_t>(handle)];
  std::int64_t at = offset;
  // A negative offset means the end of the file for an append handle, and the handle's own
  // position for the others.
  if (at < 0) at = file.append ? static_cast<std::int64_t>(node->bytes.size()) : file.position;
  const auto end = static_cast<std::size_t>(at) + size;
  // A write past the end fills the gap with zeros: 2 bytes at offset 5 of a 3-byte file make it 7
  // long, with bytes 3 and 4 zero.
  if (node->bytes.size() < end) node->bytes.resize(end, '\0');
  std::memcpy(node->bytes.data() + at, data, size);
  // Writes at a given offset leave the position alone.
  if (offset < 0) file.position = static_cast<std::int64_t>(end);
  node->changed = ++clock_;
  *done = size;
  return code::kOk;
}

int MemoryDisk::Size(FileHandle handle, std::int64_t* size) {
  Node* node = HandleNode(handle, false);
  if (node == nullptr) return code::kNotOpen;
  *size = static_cast<std::int64_t>(node->bytes.size());
  return code::kOk;
}

int MemoryDisk::SyncFile(FileHandle handle) {
  return HandleNode(handle, false) == nullptr ? code::kNotOpen : code::kOk;
}

int MemoryDisk::Close(FileHandle handle) {
  if (HandleNode(handle, false) == nullptr) return code::kNotOpen;
  // The slot is only marked, since removing it would shift the handles after it.
  open_[static_cast<std::size_t>(handle)].path.clear();
  return code::kOk;
}

int MemoryDisk::Rename(const std::string& from, const std::string& to) {
  const std::string source = Absolute(from), target = Absolute(to);
  Node* parent = Find(ParentPath(target));
  if (parent == nullptr || parent->kind != EntryKind::Directory) return code::kPathNotFound;
  if (Find(source) == nullptr) return code::kFileNotFound;
  if (Find(target) != nullptr) return code::kAccessDenied;
  // A directory takes what lies below it along.
  std::vector<std::pair<std::string, Node>> moved;
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    // The slash in the comparison keeps neighbours out: renaming /t/A takes /t/A/x along but not
    // /t/AB.
    if (it->first == source || it->first.compare(0, source.size() + 1, source + "/") == 0) {
      moved.emplace_back(target + it->first.substr(source.size()), std::move(it->second));
      it = nodes_.erase(it);
    } else {
      ++it;
    }
  }
  // Put back only after the scan, so that the scan can't meet a new key.
  for (auto& [path, node] : moved) nodes_.emplace(path, std::move(node));
  // Handles find their node by path, so one open on the renamed file needs the new path.
  for (OpenFile& file : open_)
    if (file.path == source) file.path = target;
  Touch(source);
  Touch(target);
  return code::kOk;
}

int MemoryDisk::Delete(const std::string& path) {
  const std::string absolute = Absolute(path);
  Node* node = Find(absolute);
  if (node == nullptr) return code::kFileNotFound;
  if (node->kind == EntryKind::Directory) return code::kAccessDenied;
  nodes_.erase(absolute);
  Touch(absolute);
  return code::kOk;
}

int MemoryDisk::MakeDirectory(const std::string& path) {
  const std::string absolute = Absolute(path);
  Node* parent = Find(ParentPath(absolute));
  // Checked before Make, which would otherwise create the missing parents and turn an existing
  // entry into a directory.
  if (parent == nullptr || parent->kind != EntryKind::Directory) return code::kPathNotFound;
  if (Find(absolute) != nullptr) return code::kAccessDenied;
  Make(absolute, EntryKind::Directory);
  return code::kOk;
}

int MemoryDisk::RemoveDirectory(const std::string& path) {
  const std::string absolute = Absolute(path);
  Node* node = Find(absolute);
  if (node == nullptr) return code::kPathNotFound;
  std::vector<std::string> names;
  if (node->kind != EntryKind::Directory || absolute == "/" || List(absolute, &names) != 0 || !names.empty())
    return code::kAccessDenied;
  nodes_.erase(absolute);
  Touch(absolute);
  return code::kOk;
}

int MemoryDisk::List(const std::string& directory, std::vector<std::string>* names) {
  const std::string absolute = Absolute(directory);
  Node* node = Find(absolute);
  if (node == nullptr || node->kind != EntryKind::Directory) return code::kPathNotFound;
  const std::string prefix = absolute == "/" ? absolute : absolute + "/";
  // Keys with the same prefix stand together in the map, so the first one without it ends the
  // list.
  for (auto it = nodes_.lower_bound(prefix); it != nodes_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    std::string rest = it->first.substr(prefix.size());
    // Keeps direct children only: below /t, SUB is listed and SUB/C is not. The root's own key
    // leaves an empty rest and is passed over.
    if (!rest.empty() && rest.find('/') == std::string::npos) names->push_back(rest);
  }
  return code::kOk;
}

Entry MemoryDisk::Look(const std::string& path) {
  Entry entry;
  Node* node = Find(Absolute(path));
  if (node == nullptr) return entry;
  entry.kind = node->kind;
  entry.size = static_cast<std::int64_t>(node->bytes.size());
  entry.ownerWritable = node->ownerWritable;
  entry.device = 1;
  entry.inode = node->inode;
  entry.modified = node->changed;
  entry.changed = node->changed;
  return entry;
}

int MemoryDisk::SetReadOnly(const std::string& path, bool readOnly) {
  Node* node = Find(Absolute(path));
  if (node == nullptr) return code::kFileNotFound;
  node->ownerWritable = !readOnly;
  return code::kOk;
}

int MemoryDisk::SyncFileSystem(const std::string& directory) {
  Node* node = Find(Absolute(directory));
  // Memory has nothing to flush, so only the path is checked.
  return node != nullptr && node->kind == EntryKind::Directory ? code::kOk : code::kPathNotFound;
}

int MemoryDisk::FreeSpace(const std::string& directory, std::int64_t* bytes) {
  Node* node = Find(Absolute(directory));
  if (node == nullptr || node->kind != EntryKind::Directory) return code::kPathNotFound;
  *bytes = freeSpace_;
  return code::kOk;
}

std::string MemoryDisk::RealPath(const std::string& path) {
  const std::string absolute = Absolute(path);
  return Find(absolute) == nullptr ? std::string() : absolute;
}

}  // namespace xbd
