// Causes on standard error, where a screen keeps them to itself.
//
// The screens of the programs are the DOS programs' to the byte: "USER.XBD
// not found!" for a USER.XBD that is there but read-only, "Cannot find
// C:\XBD\MSG\MSG.XBD!" for a drive that the host does not know. Next to
// such a screen a program tells the cause on standard error, one line
// "<program>: <file or name>: <cause>", and leaves the screen as it is:
//   - the first name of a run on each drive letter without a mapping:
//     "drive C: has no mapping; set XBD_DRIVE_C to the host directory of
//     drive C", told as the name is resolved (records/dos_path.cc);
//   - a file that exists but did not open: "is read-only" (the owner-write
//     bit, which the programs take for the DOS read-only attribute, also
//     as root), "is a directory", "is a FIFO or device", otherwise the
//     host's own error text. A missing file adds nothing: the screen says
//     all there is.
// What has been told lives with the disk (BoardDisk::caches()), not in a global.
#pragma once

#include <string>
#include <string_view>

#include "records/board_disk.h"
#include "records/console.h"

namespace xbd {

// From now on the causes are told on the standard error of `console` (the
// run's, which outlives the telling) under `program` ("xbd-convert").
// Until then (unit tests, the tools) nothing is told, and the drives
// without a mapping are only kept (BoardDisk::caches().causes).
void TellCausesAs(BoardDisk& disk, Console& console, std::string_view program);

// Of the DOS name resolution: `dosName` was resolved on drive `letter`,
// which has no mapping. Told (or kept) for the first name of each letter.
void NoteUnmappedDrive(BoardDisk& disk, char letter, std::string_view dosName);

// "drive C: has no mapping; set XBD_DRIVE_C to the host directory of drive C"
std::string UnmappedDriveCause(char letter);

// "<program>: <dosName>: drive C: has no mapping; ...": the line told of a
// drive, also by a tool that tells the drives it met (CauseNotes) after
// its output.
std::string UnmappedDriveLine(std::string_view program, char letter, std::string_view dosName);

// Why the file of a DOS name did not open in `mode` (ReadOnly or
// ReadWrite), when it exists: "is read-only", "is a directory", "is a FIFO
// or device" or the host's words; "" when it is missing, when its drive
// has no mapping (told already) or nothing on the host explains it.
std::string WhyNotOpened(BoardDisk& disk, std::string_view dosName, OpenMode mode);

// Tells WhyNotOpened on standard error, when there is a cause to tell.
// Called next to each screen that says a file is missing or cannot be
// opened; `mode` is how the program opened it.
void TellWhyNotOpened(BoardDisk& disk, std::string_view dosName, OpenMode mode = OpenMode::ReadWrite);

}  // namespace xbd
