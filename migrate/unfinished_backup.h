// The backups of a board in the default place (backup_directory.h) that
// an operator must hear of: one never finished, and one whose migration
// changed the board but neither finished nor was put back.
#pragma once

#include <string>
#include <vector>

#include "migrate/board_place.h"
#include "records/board_disk.h"

namespace xbd::migrate {

enum class UnfinishedKind {
  BackupCutShort,  // no MANIFEST: the board was not changed
  RunUnfinished,   // the RUN marker: a restore of it puts the board back
};

struct UnfinishedBackup {
  std::string directory;
  UnfinishedKind kind = UnfinishedKind::RunUnfinished;
};

// In the order of the parents, nearest first, and of the names.
std::vector<UnfinishedBackup> FindUnfinishedBackups(BoardDisk& disk, const BoardPlace& board);

}  // namespace xbd::migrate
