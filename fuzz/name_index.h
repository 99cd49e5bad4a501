// The user-name index that the builders of area, header, section and
// entry records look names up in: a small Primary.ndx in a directory of
// its own, with names of every length, some with a length byte beyond
// their slot, so that every kind of lookup has something to find.
#pragma once

#include "convert/convert_run.h"

namespace xbd::fuzz {

inline constexpr int kIndexedUsers = 3;

// Makes the index, enters its directory and gives the PrimaryIndexFile of
// NameIndexRun its name. Call once, from LLVMFuzzerInitialize.
void UseSmallNameIndex();

// The run context that the builders are handed, kept across inputs so that
// the index is read once.
convert::ConvertRun& NameIndexRun();

}  // namespace xbd::fuzz
