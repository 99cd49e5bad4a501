/*
 * Works out why a file or drive could not be used and writes the reason as one line on the console
 * kept in the disk's caches. Both telling paths stay silent while the program name there is empty,
 * so TellCausesAs has to come first. WhyNotOpened only finds the reason; TellWhyNotOpened writes
 * it.
 */
#include "records/causes.h"

#include <algorithm>

#include "records/console.h"
#include "records/dos_path.h"

namespace xbd {
namespace {

char UpperLetter(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

std::string CauseLine(std::string_view program, std::string_view name, std::string_view cause) {
  std::string line(program);
  line += ": ";
  line += name;
  line += ": ";
  line += cause;
  return line;
}

}  // namespace

void TellCausesAs(BoardDisk& disk, Console& console, std::string_view program) {
  // Set together with the console, because a non-empty name is what lets the telling functions use
  // that pointer.
  disk.caches().causes.program = std::string(program);
  disk.caches().causes.console = &console;
}

std::string UnmappedDriveCause(char letter) {
  const char upper = UpperLetter(letter);
  std::string cause = "drive ";
  cause += upper;
  cause += ": has no mapping; set XBD_DRIVE_";
  cause += upper;
  cause += " to the host directory of drive ";
  cause += upper;
  return cause;
}

void NoteUnmappedDrive(BoardDisk& disk, char letter, std::string_view dosName) {
  CauseNotes& notes = disk.caches().causes;
  const char upper = UpperLetter(letter);
  // Compared in upper case, so a name on c: and a later one on C: give one entry.
  const bool known = std::any_of(notes.unmappedDrives.begin(), notes.unmappedDrives.end(),
                                 [upper](const auto& drive) { return drive.first == upper; });
  if (known) return;
  // Kept before the program name is tested: a letter met before TellCausesAs counts as known
  // afterwards and gets no line here.
  notes.unmappedDrives.emplace_back(upper, std::string(dosName));
  if (!notes.program.empty()) notes.console->WriteErrorLine(UnmappedDriveLine(notes.program, upper, dosName));
}

std::string UnmappedDriveLine(std::string_view program, char letter, std::string_view dosName) {
  return CauseLine(program, dosName, UnmappedDriveCause(letter));
}

std::string WhyNotOpened(BoardDisk& disk, std::string_view dosName, OpenMode mode) {
  if (dosName.empty()) return "";
  const HostPath host = ResolveDosPath(disk, dosName);
  if (host.code != 0 || !host.exists) return "";
  const Entry entry = disk.host().Look(host.path);
  switch (entry.kind) {
    case EntryKind::Missing:
      return "";
    case EntryKind::Directory:
      return "is a directory";
    case EntryKind::Other:
      return "is a FIFO or device";
    case EntryKind::Regular:
      break;
  }
  // Tested before the host is asked, because root could open such a file and the host would then
  // have no error to give.
  if (mode != OpenMode::ReadOnly && !entry.ownerWritable) return "is read-only";
  return disk.host().WhyOpenFails(host.path, mode == OpenMode::ReadOnly ? mode : OpenMode::ReadWrite);
}

void TellWhyNotOpened(BoardDisk& disk, std::string_view dosName, OpenMode mode) {
  const CauseNotes& notes = disk.caches().causes;
  if (notes.program.empty()) return;
  const std::string cause = WhyNotOpened(disk, dosName, mode);
  if (!cause.empty()) notes.console->WriteErrorLine(CauseLine(notes.program, dosName, cause));
}

}  // namespace xbd
