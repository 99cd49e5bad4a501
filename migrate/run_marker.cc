/*
 * Writes and removes the RUN marker of a backup, syncing the backup directory after each change.
 */
#include "migrate/run_marker.h"

#include "disk/path_text.h"
#include "migrate/file_work.h"
#include "records/failure.h"

namespace xbd::migrate {

int MarkRunStarted(BoardDisk& disk, const std::string& backupDirectory) {
  if (int written = WriteTextFile(disk, ChildPath(backupDirectory, kRunMarkerName),
                                  "The migration has begun to change the board.\n"))
    return written;
  // Success is returned only once the marker is synced, so the caller must wait for it before
  // changing the board.
  return SyncFileSystemCounted(disk, backupDirectory);
}

int MarkRunOver(BoardDisk& disk, const std::string& backupDirectory) {
  const std::string marker = ChildPath(backupDirectory, kRunMarkerName);
  if (disk.host().Look(marker).kind == EntryKind::Missing) return code::kOk;
  if (int deleted = DeleteCounted(disk, marker)) return deleted;
  return SyncFileSystemCounted(disk, backupDirectory);
}

}  // namespace xbd::migrate
