/*
 * Opens a backup only to learn whether it exists, then closes and deletes it.
 */
#include "recast/earlier_backup.h"

#include "records/failure.h"
#include "records/record_file.h"

namespace xbd {

void RemoveEarlierBackup(BoardDisk& disk, std::string_view dosName, std::size_t recordSize) {
  RecordFile backup(disk);
  if (backup.OpenExisting(dosName, recordSize) == code::kFileNotFound) return;
  // Any other open failure stops here, before Delete.
  Checked(backup.Close());
  Checked(backup.Delete());
}

}  // namespace xbd
