// ConvertRun: what is program-wide in one run of CONVERT. The driver makes
// one at the start of a run and hands it to every step; nothing of it is
// kept between runs, and a test makes a fresh one for each case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "convert/run_registry.h"
#include "convert/user_name_index.h"
#include "records/record_file.h"

namespace xbd::convert {

struct ConvertRun {
  explicit ConvertRun(BoardDisk& disk) : disk(disk), Files(disk), PrimaryIndexFile(disk) {}

  // Where the board's files are: every file of the run is reached through it.
  BoardDisk& disk;

  // Counted errors; saturates at 255 so that a run with errors never ends
  // with status 0.
  std::uint8_t ErrorCount = 0;

  // The message and file section directories from the system record, empty
  // or ending in a backslash; file names are put directly behind them.
  std::string MessageDir;
  std::string FileSectionDir;

  // SectionBitOne and SectionBitTwo of the system record, the modes of bits
  // 1 and 2 of the flag byte of every record written to MAINFILE.XBD.
  std::uint8_t SectionFlagOne = 0;
  std::uint8_t SectionFlagTwo = 0;

  // 0 when the last shell command could be carried out at all.
  std::uint16_t ShellLaunchCode = 0;

  // True once the shell command that copies MSG.XBD has copied it from the
  // message directory into the main directory in this run; the one that
  // deletes the message directory's MSG.XBD acts only then, so that the
  // only converted message area file is never lost.
  bool MessageAreaFileCopied = false;

  // True once the message step has written all 250 area records of the new
  // MSG.XBD in this run. Only then is there a converted file to move into
  // the main directory.
  bool MessageAreaFileConverted = false;

  // The files that this run produced, converted and tried.
  RunRegistry Files;

  // The user-name index: its name is given before the first step, and it
  // is read at the first lookup (see look_up_user_name.h).
  RecordFile PrimaryIndexFile;
  bool UserNamesRead = false;
  std::optional<UserNameIndex> UserNames;  // none when the index could not be opened
};

}  // namespace xbd::convert
