// The DOS commands of CONVERT: removing the program files that an earlier
// run renamed, moving the converted MSG.XBD into the main directory, and
// renaming the board's program files once the conversion has succeeded.
//
// They are carried out with the program's own file operations and DOS
// wildcards, never through a command interpreter: MessageDir comes from a
// data file, and no text of a data file may reach a shell. Like the DOS
// commands run with their output sent to nul, they show and log nothing,
// and a command that finds nothing to act on has no effect.
#pragma once

#include <cstdint>

#include "convert/convert_run.h"

namespace xbd::convert {

// The command table, one entry per command (the number is its row).
enum class Shell : std::uint8_t {
  DeleteOldPrograms = 0,      // DEL XBD*.225
  CopyMessageAreaFile = 1,    // COPY <MessageDir>MSG.XBD   (into the main directory)
  DeleteMessageAreaFile = 2,  // DEL <MessageDir>MSG.XBD
  RenameSortPrograms = 3,     // REN XBD?SORT.EXE XBD?SORT.225
  RenamePurgeProgram = 4,     // REN XBDPURGE.EXE XBDPURGE.225
  RenamePortPrograms = 5,     // REN XBD??PRT.EXE XBD??PRT.225
  RenameUserProgram = 6,      // REN XBDUSER.EXE XBDUSER.225
  RenameMainProgram = 7,      // REN XBD.EXE XBDEXE.225
  RenameOverlay = 8,          // REN XBD.OVR XBDOVR.225
};

// Carries out one command. The copy and the delete of MSG.XBD act only
// when MessageDir names a directory other than the main one, and the
// delete only after the copy has copied the file in this run; COPY
// replaces an existing MSG.XBD in the main directory unless it is
// read-only. Sets ShellLaunchCode to 0: every command can be carried out.
// messageDir: the MessageDir of the board, which only the copy and the
// delete of MSG.XBD read.
void ShellCommand(ConvertRun& run, Shell command, const std::string& messageDir = "");

// Runs right after the message area step: the copy of MSG.XBD, then its
// delete when ShellLaunchCode is 0. The converted MSG.XBD ends in the main
// directory.
void MoveMessageAreaFile(ConvertRun& run, const std::string& messageDir);

// The renames of the board's program files, in table order, at the end of
// a run without errors.
void RenameProgramFiles(ConvertRun& run);

}  // namespace xbd::convert
