// The first step of RECAST1: BOARD.XBD from the 998-byte record of the
// versions before 2.06 to the 1062-byte SystemRecord206.
#pragma once

#include "layouts/system_record_206.h"
#include "layouts/system_record_pre206.h"
#include "records/board_disk.h"
#include "records/console.h"

namespace xbd {

// Builds the 2.06 record field by field, range-checked: an old boolean
// byte other than 0 or 1 ends the program with code 201.
SystemRecord206 UpgradeSystemRecord(const SystemRecordPre206& old);

// Upgrades BOARD.XBD in the current directory, keeping the old file as
// BOARD.OLD, and shows "BOARD.XBD converted". Returns the new record,
// whose FlagOneLevel the user step needs. Ends the program itself when
// BOARD.XBD cannot be opened or is already in the 2.06 layout.
SystemRecord206 UpgradeSystemFile(BoardDisk& disk, Console& console);

}  // namespace xbd
