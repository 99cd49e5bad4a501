#include "convert/shell_command.h"

#include <string>

#include "records/dos_path.h"
#include "records/dos_wildcard.h"
#include "records/failure.h"
#include "records/file_copy.h"
#include "records/record_file.h"
#include "records/stable_storage.h"

namespace xbd::convert {
namespace {

constexpr char kMessageAreaFile[] = "MSG.XBD";

// The names are held in the table itself, so that it needs no relocated
// pointers and stays read-only data.
struct RenameCommand {
  Shell command;
  char from[13];  // an 8.3 name
  char to[13];
};

// The renames of the program files, in table order.
constexpr RenameCommand kRenames[] = {
    {Shell::RenameSortPrograms, "XBD?SORT.EXE", "XBD?SORT.225"},
    {Shell::RenamePurgeProgram, "XBDPURGE.EXE", "XBDPURGE.225"},
    {Shell::RenamePortPrograms, "XBD??PRT.EXE", "XBD??PRT.225"},
    {Shell::RenameUserProgram, "XBDUSER.EXE", "XBDUSER.225"},
    {Shell::RenameMainProgram, "XBD.EXE", "XBDEXE.225"},
    {Shell::RenameOverlay, "XBD.OVR", "XBDOVR.225"},
};

void DeleteMatching(BoardDisk& disk, const std::string& pattern) {
  int code = 0;
  for (const std::string& name : FindDosMatches(disk, pattern, &code))
    Ignored(hostfile::DeleteFile(disk, name));  // a read-only file stays, as with DEL
}

void RenameMatching(BoardDisk& disk, const RenameCommand& command) {
  int code = 0;
  for (const std::string& name : FindDosMatches(disk, command.from, &code)) {
    std::string directory;
    std::string last;
    SplitDosName(name, &directory, &last);
    Ignored(hostfile::RenameFile(disk, name, directory + DosRenameTarget(command.to, last)));
  }
}

// The real host path of a DOS directory ("" is the main directory), or ""
// when it does not resolve to a directory.
std::string HostDirectory(BoardDisk& disk, const std::string& dosDirectory) {
  HostPath host = ResolveDosPath(disk, dosDirectory.empty() ? "." : dosDirectory);
  if (host.code != 0 || !hostfile::IsDirectory(disk, host.path)) return "";
  return disk.host().RealPath(host.path);
}

// True when MessageDir is a directory of its own: only then is there a
// file to move. Empty, the main directory under another spelling (".\",
// or "..\" at the root) and a missing directory all are not.
bool MessageDirIsElsewhere(BoardDisk& disk, const std::string& messageDir) {
  std::string messages = HostDirectory(disk, messageDir);
  return !messages.empty() && messages != HostDirectory(disk, "");
}

void CopyMessageAreaFile(ConvertRun& run, const std::string& messageDir) {
  run.messageAreaFileCopied = false;
  if (!MessageDirIsElsewhere(run.disk, messageDir)) return;
  run.messageAreaFileCopied =
      hostfile::CopyFile(run.disk, messageDir + kMessageAreaFile, kMessageAreaFile) == code::kOk;
}

void DeleteMovedMessageAreaFile(ConvertRun& run, const std::string& messageDir) {
  if (!run.messageAreaFileCopied || !MessageDirIsElsewhere(run.disk, messageDir)) return;
  Ignored(hostfile::DeleteFile(run.disk, messageDir + kMessageAreaFile));
  run.messageAreaFileCopied = false;
}

}  // namespace

void ShellCommand(ConvertRun& run, Shell command, const std::string& messageDir) {
  run.ShellLaunchCode = 0;
  switch (command) {
    case Shell::DeleteOldPrograms:
      DeleteMatching(run.disk, "XBD*.225");
      return;
    case Shell::CopyMessageAreaFile:
      CopyMessageAreaFile(run, messageDir);
      return;
    case Shell::DeleteMessageAreaFile:
      DeleteMovedMessageAreaFile(run, messageDir);
      return;
    default:
      break;
  }
  for (const RenameCommand& rename : kRenames)
    if (rename.command == command) RenameMatching(run.disk, rename);
}

void MoveMessageAreaFile(ConvertRun& run, const std::string& messageDir) {
  ShellCommand(run, Shell::CopyMessageAreaFile, messageDir);
  if (run.ShellLaunchCode == 0) ShellCommand(run, Shell::DeleteMessageAreaFile, messageDir);
}

void RenameProgramFiles(ConvertRun& run) {
  for (const RenameCommand& rename : kRenames) ShellCommand(run, rename.command);
  // The renames on disk before the success screens show; like the renames
  // themselves, the outcome is not looked at.
  Ignored(SyncFileSystem(run.disk, ""));
}

}  // namespace xbd::convert
