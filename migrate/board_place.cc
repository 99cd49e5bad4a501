/*
 * Resolves a board's directories to real paths and tells from them which files belong to the board
 * and what a backup calls them. After PlaceOfBoard everything is text comparison over the roots
 * that RootsOf lists, so the paths passed in must be resolved too.
 */
#include "migrate/board_place.h"

namespace xbd::migrate {

BoardPlace PlaceOfBoard(Disk& disk, const std::string& mainDirectory, const DriveMappings& drives) {
  BoardPlace place;
  place.mainDirectory = disk.RealPath(mainDirectory);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char* value = drives.Of(letter);
    if (value == nullptr) continue;
    const std::string root = disk.RealPath(value);
    if (!root.empty()) place.drives.push_back({letter, root});
  }
  return place;
}

std::vector<Root> RootsOf(const BoardPlace& board) {
  std::vector<Root> roots{{"main", board.mainDirectory}};
  for (const DriveMapping& drive : board.drives)
    roots.push_back({std::string("drive-") + drive.letter, drive.root});
  return roots;
}

bool LiesIn(const std::string& path, const std::string& directory) {
  // "/" already ends in the separator that the test below looks for after the directory.
  if (directory == "/") return !path.empty() && path[0] == '/';
  // The separator keeps "/bbs2" from counting as inside "/bbs".
  return path.compare(0, directory.size(), directory) == 0 &&
         (path.size() == directory.size() || path[directory.size()] == '/');
}

bool InsideBoard(const BoardPlace& board, const std::string& path) {
  for (const Root& root : RootsOf(board))
    if (LiesIn(path, root.directory)) return true;
  return false;
}

std::string BackupNameOf(const BoardPlace& board, const std::string& hostPath) {
  const std::vector<Root> roots = RootsOf(board);
  const Root* best = nullptr;
  // The deepest root wins: with C at "/dos" and the board at "/dos/bbs", "/dos/bbs/X" becomes
  // "main/X". On equal length the first, main, stays.
  for (const Root& root : roots)
    if (LiesIn(hostPath, root.directory) && hostPath.size() > root.directory.size() &&
        (best == nullptr || root.directory.size() > best->directory.size()))
      best = &root;
  if (best == nullptr) return "";
  std::string below = hostPath.substr(best->directory == "/" ? 0 : best->directory.size());
  return best->folder + below;
}

}  // namespace xbd::migrate
