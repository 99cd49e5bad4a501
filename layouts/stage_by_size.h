// Which version's layout a board's BOARD.XBD or USER.XBD is in, told by
// its size: the record of each differs in length, and nothing else in the
// file says which it is. Every program that reads one of them checks it
// before it touches anything, so that a run at the wrong stage of the
// migration is refused in words instead of garbling the file record by
// record or ending with a bare read error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "layouts/layout_catalog.h"
#include "layouts/system_record_206.h"
#include "layouts/system_record_226.h"
#include "layouts/system_record_pre206.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"
#include "layouts/user_record_pre206.h"
#include "records/board_disk.h"

namespace xbd {

// The record size of one file in each of the three eras.
struct EraRecordSizes {
  std::size_t pre206;
  std::size_t v206To225;
  std::size_t v226;
  const char* recordKind;  // "system", "user": how a refusal names them
};

inline constexpr EraRecordSizes kSystemFileSizes{kSystemRecordPre206Size, kSystemRecord206Size,
                                                 kSystemRecord226Size, "system"};
inline constexpr EraRecordSizes kUserFileSizes{kUserRecordPre206Size, kUserRecord206Size, kUserRecord226Size,
                                               "user"};

std::size_t RecordSizeIn(const EraRecordSizes& sizes, LayoutEra era);

// The era of a file of `bytes` bytes: `expected` whenever its records
// make up the size (a size that fits the layout a program works on is
// always taken for it), else the oldest other era whose whole records
// make it up (either is wrong for the program). LayoutEra::Any when none
// does: an empty file, a part of a record, or -1 (the size is not known).
// Such a file is left to the program's own reading.
LayoutEra EraBySize(const EraRecordSizes& sizes, std::int64_t bytes, LayoutEra expected);

// The size of a file in bytes, opened for reading only with 1-byte
// records (open, count, close); -1 when it cannot be opened. A failed
// count or close ends the program with the failure report.
std::int64_t FileBytes(BoardDisk& disk, std::string_view dosName);

// What a program says after the layout of a file that it does not work
// on; null for an era that it does not refuse here (its own lines do).
struct StageRemedies {
  const char* pre206 = nullptr;
  const char* v206To225 = nullptr;
  const char* v226 = nullptr;
};

// "BOARD.XBD holds 998-byte system records, the layout before version
// 2.06" followed by the remedy and " Nothing was changed.".
std::string WrongLayoutLine(std::string_view dosName, const EraRecordSizes& sizes, LayoutEra era,
                            std::string_view remedy);

// The line that refuses `dosName` when its size tells an era other than
// `expected` that has a remedy; empty when the program may go on (also
// when the file cannot be opened: the program's own opening reports it).
std::string WrongStageRefusal(BoardDisk& disk, std::string_view dosName, const EraRecordSizes& sizes,
                              LayoutEra expected, const StageRemedies& remedies);

}  // namespace xbd
