// LookUpUserName: the user names that the new message area, header, file
// section and transfer records carry beside the old user numbers, taken
// from the user-name index Primary.ndx (the run's PrimaryIndexFile).
//
// The index is read once, at the first lookup of a run, and kept as its
// names (see user_name_index.h). Nothing else uses the board's files while
// CONVERT runs and no step writes Primary.ndx, so every answer is the one
// that opening the index for that lookup would give.
#pragma once

#include <cstdint>
#include <string_view>

#include "convert/convert_run.h"

namespace xbd::convert {

// The kinds of lookup; they differ only in the name given for a user
// number that names no record.
inline constexpr char kMessageLookup = 'M';  // "ALL USERS"
inline constexpr char kFileLookup = 'F';     // "<not found>"

// The name in slot `slot` of user `userNumber`, or the user's slot 0 when
// that slot is empty or past slot 10. "<not found>" when the index cannot
// be opened; when it exists all the same, the first lookup logs that and
// counts an error.
// The text stays valid for the rest of the run.
std::string_view LookUpUserName(ConvertRun& run, char kind, std::int16_t userNumber,
                                std::uint8_t slot);

}  // namespace xbd::convert
