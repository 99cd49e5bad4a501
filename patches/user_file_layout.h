// HASHUSER and USERMEND rewrite USER.XBD in place, 936 bytes at a time:
// the user record of versions 2.06 to 2.25. A user file in the layout
// before 2.06 (919-byte records) or of 2.26 (1920-byte records) would be
// garbled record by record, so they refuse it before writing anything.
#pragma once

#include <string>
#include <string_view>

#include "records/board_disk.h"

namespace xbd {

// The line that refuses the user file `dosName` when its size is a
// non-zero multiple of 919 or 1920 bytes and not of 936; empty when the
// file may hold 2.06 to 2.25 records (also when it cannot be opened: the
// program's own opening reports that).
std::string OtherUserLayoutRefusal(BoardDisk& disk, std::string_view dosName);

}  // namespace xbd
