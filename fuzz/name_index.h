// The user-name index that the builders of area, header, section and
// entry records look names up in: a small Primary.ndx in a directory of
// its own, with names of every length, some with a length byte beyond
// their slot, so that every kind of lookup has something to find.
#pragma once

namespace xbd::fuzz {

inline constexpr int kIndexedUsers = 3;

// Makes the index, enters its directory and gives PrimaryIndexFile its
// name. Call once, from LLVMFuzzerInitialize.
void UseSmallNameIndex();

}  // namespace xbd::fuzz
