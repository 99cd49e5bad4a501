// Where a backup goes. By default a new directory named for the board and
// the time ("xbd-backup-BBS-20270102-035000"), in the nearest ancestor of
// the main directory that lies outside the board and outside every drive
// mapping and can be written; else one the operator names, which must not
// lie inside the board either: a backup inside what it backs up is lost
// with it, and a restore would remove or overwrite it.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "migrate/board_place.h"
#include "records/board_disk.h"

namespace xbd::migrate {

struct BackupDirectory {
  std::string path;     // made and empty, when `refusal` is ""
  std::string refusal;  // why there is none, for the operator
};

// What every backup directory of this board is named with, then the time.
std::string BackupNamePrefix(const BoardPlace& board);
std::string BackupDirectoryName(const BoardPlace& board, std::time_t when);

// The ancestors of the main directory outside the board and every drive
// mapping, nearest first: where a default backup may go.
std::vector<std::string> DefaultBackupParents(const BoardPlace& board);

// Makes the default backup directory in the first of those parents that
// takes it (a number follows the name when the name is taken).
BackupDirectory MakeDefaultBackupDirectory(BoardDisk& disk, const BoardPlace& board, std::time_t when);

// The directory the operator named (relative to the current directory):
// made when missing, used when it exists and is empty; refused inside the
// board, when it holds anything, or when it cannot be made.
BackupDirectory UseGivenBackupDirectory(BoardDisk& disk, const BoardPlace& board, const std::string& given);

}  // namespace xbd::migrate
