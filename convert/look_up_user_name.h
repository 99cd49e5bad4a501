// LookUpUserName: the user names that the new message area, header, file
// section and transfer records carry beside the old user numbers, taken
// from the user-name index Primary.ndx (PrimaryIndexFile).
//
// The index is read once, at the first lookup of a run, and kept as its
// names, packed 32 bytes to a user: a board can ask for two names for
// each of 32767 messages in each of 250 areas. Nothing else uses the
// board's files while CONVERT runs and no step writes Primary.ndx, so every
// answer is the one that opening the index for that lookup would give.
#pragma once

#include <cstdint>
#include <string_view>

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
std::string_view LookUpUserName(char kind, std::int16_t userNumber, std::uint8_t slot);

// Asks for the memory that a lookup of this user will read, so that a
// record loop can look a few records ahead and find the names in the cache
// when it gets there. Only a hint: reads no file, not even the index.
void PrefetchUserName(std::int16_t userNumber);

// Forgets the index read so far, so that the next lookup reads it again
// (for tests that run several boards in one process).
void ForgetUserNameIndex();

}  // namespace xbd::convert
