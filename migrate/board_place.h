// Where a board lies on the host: its main directory and the host
// directories of its drive mappings, all absolute and without symbolic
// links. A backup keeps the files of each apart under a folder of its
// own: "main" for the main directory, "drive-C" for drive C's mapping.
#pragma once

#include <string>
#include <vector>

#include "disk/disk.h"
#include "records/drive_mappings.h"

namespace xbd::migrate {

struct DriveMapping {
  char letter = 'C';  // upper case
  std::string root;   // host directory
};

struct BoardPlace {
  std::string mainDirectory;
  std::vector<DriveMapping> drives;
};

// One of the places: its folder in a backup and its host directory.
struct Root {
  std::string folder;  // "main", "drive-C"
  std::string directory;
};

// The board whose main directory is `mainDirectory`, with the drive
// mappings of the environment (XBD_DRIVE_C and the like) that name a
// directory, as the programs run in it would see them.
BoardPlace PlaceOfBoard(Disk& disk, const std::string& mainDirectory, const DriveMappings& drives);

// The main directory, then the drives in their order.
std::vector<Root> RootsOf(const BoardPlace& board);

// Whether `path` is `directory` or lies under it (both absolute, normal).
bool LiesIn(const std::string& path, const std::string& directory);

// Whether `path` is inside the board: in its main directory or in a
// mapped drive.
bool InsideBoard(const BoardPlace& board, const std::string& path);

// A host path as a backup names it: the folder of the root that holds it
// (the deepest, when a drive's mapping holds the main directory or the
// other way round) and the path below it, "main/MSG/A.HDR". "" when no
// root holds it.
std::string BackupNameOf(const BoardPlace& board, const std::string& hostPath);

}  // namespace xbd::migrate
