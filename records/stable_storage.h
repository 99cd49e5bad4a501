// What a program wrote is on stable storage before it reports success: a
// board that the operator takes for converted must survive a power cut
// right after the last line on screen.
//
// One syncfs per file system written, after the last write: on a board of
// a thousand files it costs about half of what an fsync of every file
// written and of every directory changed costs (see the README's benchmark
// figures), and it covers the renames and deletes too. A failed sync is
// reported like a failed write (code 101).
//
// A file operation of the fault-injection seam (FileOperation::Sync). With
// XBD_SKIP_SYNC set to anything but the empty text, the operation is
// counted and may be failed by the seam as always, but the real disk
// leaves the system call out (records/fault_injection.h): the test suite runs
// thousands of programs side by side, each of which would wait for
// everything the others wrote. Not meant for operators.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xbd {

class BoardDisk;

// Puts everything written to the file system that holds the DOS name (a
// file, or a directory part such as "MSG\"; "" for the main directory) on
// stable storage, pending appends of open record files first. 0; 3 when
// the name's directory does not resolve; 101 when the file system reports
// that a write failed.
int SyncFileSystem(BoardDisk& disk, std::string_view dosName);

// Of some DOS names, the first one on each file system that they lie on,
// in their order: a program that wrote in several directories syncs each
// file system once. A name whose directory does not resolve is kept, so
// that its sync reports that.
std::vector<std::string> OnePerFileSystem(BoardDisk& disk, const std::vector<std::string>& dosNames);

}  // namespace xbd
