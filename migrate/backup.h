// The backup that a migration makes before its first change: a copy of
// every board file that the run will rewrite, rename or remove, with its
// read-only bit, under the folder of its root (board_place.h), and the
// MANIFEST (manifest.h), written last, that lists them with their sizes
// and checksums and names the files the run will create. Everything is
// synced and the copies read back against their checksums before the
// MANIFEST takes its name: a backup directory without a MANIFEST was
// never finished, and the board was not changed by then.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "migrate/board_place.h"
#include "records/board_disk.h"

namespace xbd::migrate {

inline constexpr const char* kManifestName = "MANIFEST";
// The MANIFEST while it is written and its copies are checked.
inline constexpr const char* kManifestDraftName = "MANIFEST.part";

struct BoardFile {
  std::string dosName;   // as the board names it, for the operator
  std::string hostPath;  // resolved: absolute, without symbolic links
};

struct BackupRequest {
  BoardPlace board;
  std::vector<BoardFile> changed;  // rewritten, renamed or removed
  std::vector<BoardFile> created;
  std::string directory;  // made and empty (backup_directory.h)
};

enum class BackupStatus {
  Made,
  NoSpace,  // refused before anything was copied
  Refused,  // a file the backup cannot take: nothing copied
  Failed,   // a file operation failed: the directory has no MANIFEST
};

struct BackupOutcome {
  BackupStatus status = BackupStatus::Failed;
  std::string message;      // for the operator, "" when made
  int code = 0;             // of the failed operation
  std::int64_t needed = 0;  // bytes the backup takes on its file system
  std::int64_t free = 0;
};

BackupOutcome MakeBackup(BoardDisk& disk, const BackupRequest& request);

// The space a backup of files of these sizes takes: each file and the
// MANIFEST rounded up to whole 4 KiB blocks, and a block for each
// directory, so that a file system that barely fits is not taken for one
// that does.
std::int64_t SpaceForBackup(const std::vector<std::int64_t>& sizes, std::int64_t manifestSize,
                            std::int64_t directories);

}  // namespace xbd::migrate
