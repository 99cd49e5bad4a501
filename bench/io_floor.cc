#include "bench/io_floor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace bench {
namespace {

// Large enough that a block costs one system call among hundreds of
// kilobytes, as a copy program's are.
constexpr std::size_t kBlockBytes = 1 << 20;

bool ReadWhole(const std::string& path, std::vector<char>& block, std::uint64_t* bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t got;
  while ((got = ::read(fd, block.data(), block.size())) > 0) *bytes += static_cast<std::uint64_t>(got);
  ::close(fd);
  return got == 0;
}

bool WriteNew(const std::string& path, std::uint64_t bytes, const std::vector<char>& block) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::uint64_t left = bytes; ok && left > 0;) {
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
    ok = ::write(fd, block.data(), size) == static_cast<ssize_t>(size);
    left -= size;
  }
  if (ok) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  return ::close(fd) == 0 && ok;
}

}  // namespace

TreeSnapshot SnapshotTree(const std::string& board) {
  TreeSnapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(board)) {
    struct stat st;
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    snapshot.files.push_back({static_cast<std::uint64_t>(st.st_ino),
                              fs::relative(entry.path(), board).string(),
                              static_cast<std::uint64_t>(st.st_size)});
  }
  return snapshot;
}

IoFloorPlan PlanIoFloor(const TreeSnapshot& before, const TreeSnapshot& after) {
  std::map<std::uint64_t, const TreeSnapshot::File*> old;
  for (const auto& file : before.files) old[file.inode] = &file;
  std::set<std::uint64_t> kept;
  std::vector<TreeSnapshot::File> files = after.files;
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.inode < b.inode; });
  IoFloorPlan plan;
  for (const auto& file : files) {
    auto found = old.find(file.inode);
    if (found == old.end()) {
      plan.writes.push_back({file.path, file.bytes});
      plan.bytesWritten += file.bytes;
      continue;
    }
    kept.insert(file.inode);
    if (found->second->path != file.path) {
      plan.renames.push_back({found->second->path, file.path});
      plan.bytesRead += file.bytes;
    }
  }
  for (const auto& file : before.files)
    if (kept.count(file.inode) == 0) plan.removals.push_back(file.path);
  return plan;
}

bool RunIoFloor(const IoFloorPlan& plan, const std::string& board) {
  std::vector<char> block(kBlockBytes, 'x');
  // In the conversion's order (the plan's writes are in the order of their
  // inodes, which the file system hands out one after another): each old
  // file renamed and read just before the new file written under its old
  // name, as a converter reads one while it writes the other, so that the
  // reads overlap the write-back of the files before; the other renames
  // after.
  std::map<std::string, std::string> renamedTo;
  for (const auto& rename : plan.renames) renamedTo[rename.from] = rename.to;
  std::uint64_t read = 0;
  auto renameAndRead = [&](const std::string& from, const std::string& to) {
    return ::rename((board + "/" + from).c_str(), (board + "/" + to).c_str()) == 0 &&
           ReadWhole(board + "/" + to, block, &read);
  };
  for (const auto& write : plan.writes) {
    auto old = renamedTo.find(write.path);
    if (old != renamedTo.end()) {
      if (!renameAndRead(old->first, old->second)) return false;
      renamedTo.erase(old);
    }
    if (!WriteNew(board + "/" + write.path, write.bytes, block)) return false;
  }
  for (const auto& left : renamedTo)
    if (!renameAndRead(left.first, left.second)) return false;
  for (const auto& path : plan.removals)
    if (::unlink((board + "/" + path).c_str()) != 0) return false;
  int fd = ::open(board.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::syncfs(fd) == 0;
  ::close(fd);
  return synced && read == plan.bytesRead;
}

}  // namespace bench
