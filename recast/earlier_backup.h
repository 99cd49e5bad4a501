// RECAST1 keeps each old file under a backup name (BOARD.OLD, USER.OLD);
// a backup left by an earlier run must go before the rename can take the
// name, since a rename never replaces a file.
#pragma once

#include <cstddef>
#include <string_view>

#include "records/board_disk.h"

namespace xbd {

// Deletes the file when it exists. One that exists but cannot be opened
// stops the program with the failure report (code 103, from closing the
// file that did not open) before anything is changed.
void RemoveEarlierBackup(BoardDisk& disk, std::string_view dosName, std::size_t recordSize);

}  // namespace xbd
