// The file work of a backup and a restore, each step begun through the
// disk's operation count (Disk::Begin), so that a fault injector can fail
// any one of them and a sweep can number them with the programs' own. A
// directory made counts as a Create, a read-only bit set as a Write.
#pragma once

#include <cstdint>
#include <string>

#include "records/board_disk.h"

namespace xbd::migrate {

// Reads a whole file block by block, feeding the checksum: its size and
// checksum. 0 or a DOS code.
int ChecksumFile(BoardDisk& disk, const std::string& path, std::int64_t* size, std::string* checksum);

// The same read through a plain disk (an overlay, or the host), outside
// the operation count: the check of a run against its rehearsal reads
// what the programs left, and counting those reads would renumber every
// operation of the migration after the first program. 0 or a DOS code.
int ChecksumUncounted(Disk& disk, const std::string& path, std::string* checksum);

// Copies `from` onto `to` (created, or emptied when it exists) in one
// pass that also computes the checksum of what was read; with Each, syncs
// the copy before it counts as made. A copy that fails is removed.
// A backup syncs its whole file system once after the last copy, before
// its MANIFEST exists (Later): one sync per copy of a large board cost
// 0.3 s of 1.1 s of the benchmark board's backup. A restore, which puts
// each copy in place by a rename, syncs each (Each).
enum class CopySync { Each, Later };
int CopyWithChecksum(BoardDisk& disk, const std::string& from, const std::string& to, std::int64_t* size,
                     std::string* checksum, CopySync sync = CopySync::Each);

// A whole small file written (created or emptied) and synced, or read.
int WriteTextFile(BoardDisk& disk, const std::string& path, const std::string& text);
int ReadTextFile(BoardDisk& disk, const std::string& path, std::string* text);

int MakeDirectoryCounted(BoardDisk& disk, const std::string& path);
// Makes the directory and those on the way up to it that are missing,
// below `top`, which must exist.
int MakeDirectoriesBelow(BoardDisk& disk, const std::string& top, const std::string& path);
int SetReadOnlyCounted(BoardDisk& disk, const std::string& path, bool readOnly);
int DeleteCounted(BoardDisk& disk, const std::string& path);
int RenameCounted(BoardDisk& disk, const std::string& from, const std::string& to);
int SyncFileSystemCounted(BoardDisk& disk, const std::string& directory);

}  // namespace xbd::migrate
