// The RUN marker of a backup directory: written (and synced) before a
// migration's first change to the board, removed after the migrated board
// is verified or after a restore. A backup with a MANIFEST and a RUN file
// belongs to a migration that neither finished nor was put back.
#pragma once

#include <string>

#include "records/board_disk.h"

namespace xbd::migrate {

inline constexpr const char* kRunMarkerName = "RUN";

int MarkRunStarted(BoardDisk& disk, const std::string& backupDirectory);
// 0 also when there is no marker.
int MarkRunOver(BoardDisk& disk, const std::string& backupDirectory);

}  // namespace xbd::migrate
