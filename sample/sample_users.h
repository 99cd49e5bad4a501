// The users of a sample board: USER.XBD and the name index PRIMARY.NDX.
//
// A user is made once, in the pre-2.06 layout; the 2.25 board holds the
// same user as RECAST1, HASHUSER and USERMEND leave it. So the two
// versions of one seed are one board before and after the upgrade.
#pragma once

#include "layouts/primary_index_record.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_pre206.h"
#include "sample/board_directory.h"
#include "sample/sample_context.h"

namespace xbd::sample {

// User n (1 .. users) as a board before 2.06 holds it. Every boolean is 0
// or 1, as RECAST1's range checks demand.
UserRecordPre206 SampleUserPre206(const SampleContext& board, int n);

// The same user after the upgrade to 2.06 (the fields moved, the code
// byte remapped, the letters filtered and extended), the password hashed
// (2.14) and the small table of UserExtraBytes repaired. RECAST1's
// upgrade and USERMEND's repair are restated here on purpose, not taken
// from recast/ or patches/, so that checking the whole migration of a
// sample board against this record means something. The password hash
// alone is HASHUSER's own (patches/hash_password.h): it is one function
// with no layout in it, pinned by its own tests against hashes worked
// out apart from it.
UserRecord206 UpgradedUser(const UserRecordPre206& old, Byte flagOneLevel);

// The user's entry in the name index: the names of the user's slots.
PrimaryIndexRecord IndexRecordFor(const UserRecordPre206& user);

// USER.XBD (in the options' version) and PRIMARY.NDX.
void WriteUserFiles(BoardDirectory& directory, const SampleContext& board);

}  // namespace xbd::sample
