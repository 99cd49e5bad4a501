// COPY of one file onto a DOS name, as the DOS command does it, and the
// comparison of two whole files.
#pragma once

#include <string_view>

namespace xbd {
class BoardDisk;
struct HostPath;
}  // namespace xbd

namespace xbd::hostfile {

// Copies the file `fromDosName` to `toDosName`, creating the target or
// replacing an existing one. Result codes: 2 when the source is missing
// (or is a directory), 3 for a missing directory, 5 when the target is
// read-only or a directory or the source itself, and when either is a
// FIFO, socket or device, 101 when the disk takes
// less than the whole file or cannot put it on stable storage (the copy is
// synced before it counts as made: the caller may delete the source next);
// a target that could not be written whole is removed, so that no half
// copy is left behind.
int CopyFile(BoardDisk& disk, std::string_view fromDosName, std::string_view toDosName);

// Compares two files byte for byte: *same becomes true when both hold the
// same bytes. One file operation (a read of both). Result codes: 2 when
// either is missing (or is a directory), 3 for a missing directory, 5 or
// 100 when either cannot be read to its end; *same is false then.
int CompareFiles(BoardDisk& disk, std::string_view firstDosName, std::string_view secondDosName, bool* same);
// The same for two names resolved already (ResolveDosPath, with no change
// to their directories since): a caller that holds them need not resolve
// them again.
int CompareFiles(BoardDisk& disk, const HostPath& first, const HostPath& second, bool* same);

}  // namespace xbd::hostfile
