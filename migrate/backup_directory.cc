/*
 * Chooses the directory a backup is written into and makes it. Both entry points return a
 * BackupDirectory with either the path or the refusal filled. The default route climbs from the
 * main directory and tries each ancestor outside the board until one takes the directory; the
 * given route resolves a single path, tests it and only then makes it. Whether a path is outside
 * is decided on text, so the paths in BoardPlace must already be resolved.
 */
#include "migrate/backup_directory.h"

#include "disk/path_text.h"
#include "migrate/file_work.h"
#include "records/failure.h"

namespace xbd::migrate {
namespace {

// The absolute path without symbolic links of a directory that may not
// exist yet (its parent must, for it to be made): "" when neither does.
std::string RealPathOfNew(BoardDisk& disk, const std::string& absolute) {
  std::string real = disk.host().RealPath(absolute);
  if (!real.empty()) return real;
  // Only the parent of a missing directory can be resolved; a link there would otherwise hide that
  // the new directory falls inside the board.
  std::string parent = disk.host().RealPath(ParentPath(absolute));
  if (parent.empty()) return "";
  return ChildPath(parent, LastComponent(absolute));
}

}  // namespace

std::string BackupNamePrefix(const BoardPlace& board) {
  std::string name = LastComponent(board.mainDirectory);
  // A main directory of "/" has no name that could stand inside a directory name, hence the
  // fallback "board".
  return "xbd-backup-" + (name.empty() || name == "/" ? std::string("board") : name) + "-";
}

std::string BackupDirectoryName(const BoardPlace& board, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return BackupNamePrefix(board) + stamp;
}

std::vector<std::string> DefaultBackupParents(const BoardPlace& board) {
  std::vector<std::string> parents;
  std::string at = board.mainDirectory;
  // The step up comes before the test, so "/" itself is still considered: "/srv/bbs" tries "/srv",
  // then "/". A main directory of "/" yields no parents.
  while (at != "/") {
    at = ParentPath(at);
    if (!InsideBoard(board, at)) parents.push_back(at);
  }
  return parents;
}

BackupDirectory MakeDefaultBackupDirectory(BoardDisk& disk, const BoardPlace& board, std::time_t when) {
  const std::string name = BackupDirectoryName(board, when);
  for (const std::string& parent : DefaultBackupParents(board)) {
    if (disk.host().MayChangeNamesIn(parent) != code::kOk) continue;
    // The first attempt uses the bare name, later ones add "-2" to "-99". An entry of whatever
    // kind counts as taken; when all are, the next parent is tried.
    for (int attempt = 1; attempt <= 99; ++attempt) {
      std::string path = ChildPath(parent, attempt == 1 ? name : name + "-" + std::to_string(attempt));
      if (disk.host().Look(path).kind != EntryKind::Missing) continue;
      if (MakeDirectoryCounted(disk, path) == code::kOk) return {path, ""};
      break;  // the parent refuses: try the next one
    }
  }
  return {"",
          "No directory outside the board and its drives could take the backup: "
          "name one with --backup DIR."};
}

BackupDirectory UseGivenBackupDirectory(BoardDisk& disk, const BoardPlace& board, const std::string& given) {
  if (given.empty()) return {"", "No backup directory named."};
  const std::string absolute =
      NormalPath(given[0] == '/' ? given : disk.host().CurrentDirectory() + "/" + given);
  const std::string path = RealPathOfNew(disk, absolute);
  if (path.empty()) return {"", "The backup directory " + given + " cannot be made: its parent is missing."};
  // Tested before anything is made, so a refusal leaves no new directory in the board.
  if (InsideBoard(board, path))
    return {"", "The backup directory " + given +
                    " lies inside the board or one of its drives: name one outside them."};
  const Entry entry = disk.host().Look(path);
  if (entry.kind == EntryKind::Directory) {
    std::vector<std::string> names;
    // A directory that cannot be listed is refused like a full one, since its being empty cannot
    // be shown.
    if (disk.host().List(path, &names) != code::kOk || !names.empty())
      return {"", "The backup directory " + given + " is not empty: name a new or empty one."};
    return {path, ""};
  }
  if (entry.kind != EntryKind::Missing) return {"", "The backup directory " + given + " is not a directory."};
  if (MakeDirectoryCounted(disk, path) != code::kOk)
    return {"", "The backup directory " + given + " cannot be made."};
  return {path, ""};
}

}  // namespace xbd::migrate
