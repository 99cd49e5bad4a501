// The user names that the builders of area, header, section and entry
// records look up: a small index made in memory, with names of every
// length, some with a length byte beyond their slot, so that every kind of
// lookup has something to find. No file and no disk: a builder reads only
// the names it is given.
#pragma once

#include "convert/look_up_user_name.h"

namespace xbd::fuzz {

inline constexpr int kIndexedUsers = 3;

// A fresh set of those names; cheap enough to make for every input.
convert::UserNames SmallNameIndex();

}  // namespace xbd::fuzz
