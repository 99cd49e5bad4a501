// The 2.06 upgrade of a message text file: in every whole 128-byte block,
// byte 175 becomes 13 (carriage return) and byte 176 becomes 255. A tail
// after the last whole block is neither read nor changed.
#pragma once

#include <string_view>

#include "records/board_disk.h"
#include "records/console.h"

namespace xbd {

// Rewrites the file in place, block by block, writing the progress counter
// after each block; true when it did. A missing file is passed over without
// a word (false); any other file that cannot be opened stops the program
// with the failure report.
bool UpgradeMessageTextFile(BoardDisk& disk, Console& console, std::string_view dosName);

}  // namespace xbd
