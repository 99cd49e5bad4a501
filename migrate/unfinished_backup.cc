/*
 * Lists a board's backups in the default parents that were cut short or whose run never ended,
 * telling the two apart by the MANIFEST and the RUN marker.
 */
#include "migrate/unfinished_backup.h"

#include <algorithm>

#include "disk/path_text.h"
#include "migrate/backup.h"
#include "migrate/backup_directory.h"
#include "migrate/run_marker.h"
#include "records/failure.h"

namespace xbd::migrate {

std::vector<UnfinishedBackup> FindUnfinishedBackups(BoardDisk& disk, const BoardPlace& board) {
  const std::string prefix = BackupNamePrefix(board);
  std::vector<UnfinishedBackup> found;
  for (const std::string& parent : DefaultBackupParents(board)) {
    std::vector<std::string> names;
    // A parent that cannot be listed is passed over, not reported as an error.
    if (disk.host().List(parent, &names) != code::kOk) continue;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string directory = ChildPath(parent, name);
      if (disk.host().Look(directory).kind != EntryKind::Directory) continue;
      // The MANIFEST is tested first: without one as a regular file the backup counts as cut
      // short, whether or not a marker is there.
      if (disk.host().Look(ChildPath(directory, kManifestName)).kind != EntryKind::Regular)
        found.push_back({directory, UnfinishedKind::BackupCutShort});
      else if (disk.host().Look(ChildPath(directory, kRunMarkerName)).kind != EntryKind::Missing)
        found.push_back({directory, UnfinishedKind::RunUnfinished});
    }
  }
  return found;
}

}  // namespace xbd::migrate
