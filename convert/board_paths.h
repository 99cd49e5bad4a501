// BoardPaths: what the system step reads from BOARD.XBD for the steps
// after it, and hands to those that need it.
#pragma once

#include <cstdint>
#include <string>

namespace xbd::convert {

struct BoardPaths {
  // The message and file section directories from the system record, empty
  // or ending in a backslash; file names are put directly behind them.
  std::string MessageDir;
  std::string FileSectionDir;

  // SectionBitOne and SectionBitTwo of the system record, the modes of bits
  // 1 and 2 of the flag byte of every record written to MAINFILE.XBD.
  std::uint8_t sectionFlagOne = 0;
  std::uint8_t sectionFlagTwo = 0;
};

}  // namespace xbd::convert
