// The check that CONVERT runs in a version 2.25 board's main directory.
#pragma once

#include <cstdint>

#include "disk/disk.h"

namespace xbd::convert {

struct MainDirectoryCheck {
  enum class Outcome {
    MainDirectory,     // BOARD.XBD is here and in the 2.25 layout
    NotMainDirectory,  // BOARD.XBD cannot be opened; resultCode tells why
    AlreadyConverted,  // BOARD.XBD holds 920-byte records of version 2.26
  };
  Outcome outcome;
  int resultCode = 0;
};

// Opens BOARD.XBD with 128-byte records (tested) and closes it (checked).
MainDirectoryCheck CheckMainDirectory(Disk& disk);

// A second run on a converted board would rename the new files over the
// only old ones; a BOARD.XBD of whole 920-byte records that is not also
// made of whole 1062-byte records is taken as converted.
bool LooksAlreadyConverted(std::int64_t boardBytes);

}  // namespace xbd::convert
