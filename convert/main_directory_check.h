// The check that CONVERT runs in a version 2.25 board's main directory.
#pragma once

#include <string>

#include "records/board_disk.h"

namespace xbd::convert {

struct MainDirectoryCheck {
  enum class Outcome {
    MainDirectory,     // BOARD.XBD is here and in the 2.25 layout
    NotMainDirectory,  // BOARD.XBD cannot be opened; resultCode tells why
    AlreadyConverted,  // BOARD.XBD holds 920-byte records of version 2.26
    BeforeRecast,      // BOARD.XBD or USER.XBD is in the layout before 2.06; refusal says so
  };
  Outcome outcome;
  int resultCode = 0;
  std::string refusal;
};

// Opens BOARD.XBD with 128-byte records (tested) and closes it (checked),
// then tells the layouts of BOARD.XBD and USER.XBD by their sizes. A
// second run on a converted board would rename the new files over the
// only old ones; a board that has not been through RECAST1 and RECAST2
// would be converted into an empty BOARD.XBD and garbled users.
MainDirectoryCheck CheckMainDirectory(BoardDisk& disk);

}  // namespace xbd::convert
