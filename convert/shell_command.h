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

namespace xbd::convert {

// The commands, by number:
//   0  DEL XBD*.225
//   1  COPY <MessageDir>MSG.XBD      (into the main directory)
//   2  DEL <MessageDir>MSG.XBD
//   3  REN XBD?SORT.EXE XBD?SORT.225
//   4  REN XBDPURGE.EXE XBDPURGE.225
//   5  REN XBD??PRT.EXE XBD??PRT.225
//   6  REN XBDUSER.EXE XBDUSER.225
//   7  REN XBD.EXE XBDEXE.225
//   8  REN XBD.OVR XBDOVR.225
// Commands 1 and 2 act only when MessageDir names a directory other than
// the main one, and 2 only after 1 has copied the file in this run; COPY
// replaces an existing MSG.XBD in the main directory unless it is
// read-only. Sets ShellLaunchCode to 0: every command can be carried out.
void ShellCommand(std::uint8_t n);

// Runs right after the message area step: ShellCommand 1, then 2 when
// ShellLaunchCode is 0. The converted MSG.XBD ends in the main directory.
void MoveMessageAreaFile();

// ShellCommand 3 to 8, in order: the renames of the board's program files
// at the end of a run without errors.
void RenameProgramFiles();

}  // namespace xbd::convert
