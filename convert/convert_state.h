// CONVERT's program-wide state. It lives for one run; nothing of it is
// saved between runs.
#pragma once

#include <cstdint>
#include <string>

#include "records/record_file.h"

namespace xbd::convert {

// Counted errors; saturates at 255 so that a run with errors never ends
// with status 0.
extern std::uint8_t ErrorCount;

// The message and file section directories from the system record, empty
// or ending in a backslash; file names are put directly behind them.
extern std::string MessageDir;
extern std::string FileSectionDir;

// SectionBitOne and SectionBitTwo of the system record, the modes of bits 1
// and 2 of the flag byte of every record written to MAINFILE.XBD.
extern std::uint8_t SectionFlagOne;
extern std::uint8_t SectionFlagTwo;

// The user-name index, named "Primary.ndx" by the driver before the first
// step.
extern RecordFile PrimaryIndexFile;

// The free text that a message of kind 0 logs.
extern std::string LogText;

// 0 when the last shell command could be carried out at all.
extern std::uint16_t ShellLaunchCode;

// True once ShellCommand 1 has copied MSG.XBD from the message directory
// into the main directory in this run; ShellCommand 2 deletes the message
// directory's MSG.XBD only then, so that the only converted message area
// file is never lost.
extern bool MessageAreaFileCopied;

// True once the message step has written all 250 area records of the new
// MSG.XBD in this run. Only then is there a converted file to move into
// the main directory.
extern bool MessageAreaFileConverted;

// Puts every value back to its initial state (for tests).
void ResetConvertState();

}  // namespace xbd::convert
