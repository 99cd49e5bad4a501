#include "stage/board_files.h"

#include <algorithm>
#include <map>

#include "disk/real_disk.h"
#include "layouts/board_file_roles.h"
#include "records/board_disk.h"
#include "records/program_environment.h"
#include "records/whole_file.h"

namespace xbd::stage {
namespace {

// The regular files of a board's directory tree, by their paths below the
// main directory, with their roles in the board judged by layouts/.
class BoardTree {
 public:
  explicit BoardTree(const std::string& root) {
    // The board's names resolve through the process's drive mappings: the
    // stage is asked for from outside a program's run.
    disk_.drives() = ProgramEnvironment::OfProcess().drives;
    root_ = disk_.host().RealPath(root);
    if (!root_.empty()) Collect(root_, "");
  }

  // Each file's layout, as the board's records give its role.
  LayoutVersion Judge() {
    BoardFileRoles roles;
    for (const auto& [key, file] : files_) roles.Want(key);
    const LayoutVersion version = roles.Judge(disk_, root_);
    for (auto& [key, file] : files_)
      if (const FileRole* role = roles.Find(key); role != nullptr && role->layout != nullptr) {
        file.layout = role->layout;
        file.recordSize = role->recordSize;
      }
    return version;
  }

  std::uint64_t Lines(const std::string& key) const {
    const std::string bytes = Contents(key);
    return static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  }

  // The drives without a mapping that the names looked up so far are on.
  const std::vector<std::pair<char, std::string>>& UnmappedDrives() const {
    return disk_.caches().causes.unmappedDrives;
  }

  std::vector<BoardFile> Finish() const {
    std::vector<BoardFile> files;
    for (const auto& [key, f] : files_) {
      BoardFile file = f;
      if (file.layout == kTextLayout) {
        file.records = Lines(key);
      } else if (file.recordSize != 0) {
        file.records = file.bytes / file.recordSize;
        file.trailing = file.bytes % file.recordSize;
      }
      files.push_back(file);
    }
    std::sort(files.begin(), files.end(),
              [](const BoardFile& a, const BoardFile& b) { return ShownBefore(a.path, b.path); });
    return files;
  }

 private:
  std::string HostPathOf(const std::string& key) const { return root_ + "/" + key; }

  // The regular files below a directory of the tree, by their paths below
  // the main directory; a directory reached through a symbolic link is
  // not entered (it could lead back up), a file reached through one is
  // listed. A directory that cannot be read adds nothing.
  void Collect(const std::string& directory, const std::string& below) {
    std::vector<std::string> names;
    if (disk_.host().List(directory, &names) != 0) return;
    for (const std::string& name : names) {
      const std::string path = directory == "/" ? directory + name : directory + "/" + name;
      const std::string key = below.empty() ? name : below + "/" + name;
      const Entry entry = disk_.host().Look(path);
      if (entry.kind == EntryKind::Regular) {
        BoardFile file;
        file.path = key;
        file.bytes = static_cast<std::uint64_t>(entry.size);
        files_.emplace(key, file);
      } else if (entry.kind == EntryKind::Directory && disk_.host().RealPath(path) == path) {
        Collect(path, key);
      }
    }
  }

  // The bytes of a file of the tree; as many as could be read.
  std::string Contents(const std::string& key) const { return ReadWholeFile(host_, HostPathOf(key)); }

  std::string root_;
  // Names resolve as in a program run in the board, and the files are read
  // through it; these are questions, so what the disk keeps of the
  // directories may change under a const tree.
  mutable RealDisk host_{false};
  mutable BoardDisk disk_{host_};
  std::map<std::string, BoardFile> files_;  // by path below the main directory
};

}  // namespace

bool ShownBefore(const std::string& a, const std::string& b) {
  auto order = [](const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return std::make_pair(slash == std::string::npos ? std::string() : path.substr(0, slash), path);
  };
  return order(a) < order(b);
}

BoardFiles ListBoardFiles(const std::string& directory) {
  BoardTree tree(directory);
  BoardFiles board;
  board.version = tree.Judge();
  board.files = tree.Finish();
  board.unmappedDrives = tree.UnmappedDrives();
  return board;
}

}  // namespace xbd::stage
