// Puts a backup back: every copied file byte for byte with its read-only
// bit, every file that the migration created removed where it exists,
// each checked against the MANIFEST, one line per file of what was done.
// A restore run again finds everything as backed up and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "records/board_disk.h"

namespace xbd::migrate {

// The command's exit statuses follow from these: 0 for Done and
// NothingToDo, 1 for NoBackup (nothing to put back), 3 for CouldNotFinish.
enum class RestoreStatus {
  Done,            // the board is as it was backed up
  NothingToDo,     // it already was: nothing changed
  NoBackup,        // no finished MANIFEST: the board was never changed
  CouldNotFinish,  // `left` names every file not as it was backed up
};

struct RestoreOutcome {
  RestoreStatus status = RestoreStatus::CouldNotFinish;
  std::string directory;           // the backup
  std::vector<std::string> lines;  // one per file, then the ending
  std::vector<std::string> left;   // names in the backup ("main/MSG/A.HDR")
};

RestoreOutcome Restore(BoardDisk& disk, const std::string& backupDirectory);

}  // namespace xbd::migrate
