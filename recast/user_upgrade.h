// The second step of RECAST1: USER.XBD from 919-byte pre-2.06 records to
// 936-byte UserRecord206 records.
#pragma once

#include "layouts/user_record_206.h"
#include "layouts/user_record_pre206.h"
#include "records/board_disk.h"
#include "records/console.h"
#include "records/fields.h"

namespace xbd {

// Builds one 2.06 user record, range-checked: an old boolean byte other
// than 0 or 1 ends the program with code 201. `flagOneLevel` comes from
// the system record just built: users at or above it get the letter "1".
UserRecord206 UpgradeUserRecord(const UserRecordPre206& old, Byte flagOneLevel);

// Upgrades USER.XBD in the current directory, keeping the old file as
// USER.OLD, and ends the program.
[[noreturn]] void UpgradeUserFile(BoardDisk& disk, Console& console, Byte flagOneLevel);

}  // namespace xbd
