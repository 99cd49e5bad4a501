#include "convert/shell_command.h"

#include <climits>
#include <cstdlib>
#include <iterator>
#include <string>

#include "convert/convert_state.h"
#include "records/dos_path.h"
#include "records/dos_wildcard.h"
#include "records/failure.h"
#include "records/file_copy.h"
#include "records/record_file.h"
#include "records/stable_storage.h"

namespace xbd::convert {
namespace {

constexpr char kMessageAreaFile[] = "MSG.XBD";

struct RenameCommand {
  const char* from;
  const char* to;
};

// Commands 3 to 8.
constexpr RenameCommand kRenames[] = {
    {"XBD?SORT.EXE", "XBD?SORT.225"}, {"XBDPURGE.EXE", "XBDPURGE.225"},
    {"XBD??PRT.EXE", "XBD??PRT.225"}, {"XBDUSER.EXE", "XBDUSER.225"},
    {"XBD.EXE", "XBDEXE.225"},        {"XBD.OVR", "XBDOVR.225"},
};

void DeleteMatching(const std::string& pattern) {
  int code = 0;
  for (const std::string& name : FindDosMatches(pattern, &code))
    Ignored(hostfile::DeleteFile(name));  // a read-only file stays, as with DEL
}

void RenameMatching(const RenameCommand& command) {
  int code = 0;
  for (const std::string& name : FindDosMatches(command.from, &code)) {
    std::string directory;
    std::string last;
    SplitDosName(name, &directory, &last);
    Ignored(hostfile::RenameFile(name, directory + DosRenameTarget(command.to, last)));
  }
}

// The real host path of a DOS directory ("" is the main directory), or ""
// when it does not resolve to a directory.
std::string HostDirectory(const std::string& dosDirectory) {
  HostPath host = ResolveDosPath(dosDirectory.empty() ? "." : dosDirectory);
  if (host.code != 0 || !hostfile::IsDirectory(host.path)) return "";
  char buffer[PATH_MAX];
  if (::realpath(host.path.c_str(), buffer) == nullptr) return "";
  return buffer;
}

// True when MessageDir is a directory of its own: only then is there a
// file to move. Empty, the main directory under another spelling (".\",
// or "..\" at the root) and a missing directory all are not.
bool MessageDirIsElsewhere() {
  std::string messages = HostDirectory(MessageDir);
  return !messages.empty() && messages != HostDirectory("");
}

void CopyMessageAreaFile() {
  MessageAreaFileCopied = false;
  if (!MessageDirIsElsewhere()) return;
  MessageAreaFileCopied =
      hostfile::CopyFile(MessageDir + kMessageAreaFile, kMessageAreaFile) == code::kOk;
}

void DeleteMovedMessageAreaFile() {
  if (!MessageAreaFileCopied || !MessageDirIsElsewhere()) return;
  Ignored(hostfile::DeleteFile(MessageDir + kMessageAreaFile));
  MessageAreaFileCopied = false;
}

}  // namespace

void ShellCommand(std::uint8_t n) {
  ShellLaunchCode = 0;
  switch (n) {
    case 0: DeleteMatching("XBD*.225"); break;
    case 1: CopyMessageAreaFile(); break;
    case 2: DeleteMovedMessageAreaFile(); break;
    default:
      if (n >= 3 && n < 3 + std::size(kRenames)) RenameMatching(kRenames[n - 3]);
      break;
  }
}

void MoveMessageAreaFile() {
  ShellCommand(1);
  if (ShellLaunchCode == 0) ShellCommand(2);
}

void RenameProgramFiles() {
  for (std::uint8_t n = 3; n <= 8; ++n) ShellCommand(n);
  // The renames on disk before the success screens show; like the renames
  // themselves, the outcome is not looked at.
  Ignored(SyncFileSystem(""));
}

}  // namespace xbd::convert
