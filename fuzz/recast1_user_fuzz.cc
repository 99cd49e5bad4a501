// RECAST1's user record upgrade over any 919 bytes and any FlagOneLevel
// (the input's first byte): a clean 2.06 record, or code 201 exactly when
// an old boolean holds a byte other than 0 and 1.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/record_checks.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_pre206.h"
#include "recast/user_upgrade.h"
#include "records/failure.h"
#include "records/program_end.h"

namespace xbd::fuzz {
namespace {

// Each input is upgraded once, and the outcome is held against a prediction made beforehand from
// the old record's booleans. A record that comes back must have had only booleans of 0 and 1 and
// must pass CheckUpgraded; a ProgramEnd must carry the range error and have a bad boolean to
// explain it. Require aborts instead of throwing, so a check that fails inside the try block can't
// be mistaken for a refused upgrade.
constexpr const char* kName = "UserRecord206 from RECAST1";
// E, K, Q, V and Y are absent, so one of them in the upgraded UserLettersA fails the check.
constexpr std::string_view kKnownLetters = "ABCDFGHIJLMNOPRSTUWXZ*1";

void CheckUpgraded(const UserRecordPre206& old, Byte flagOneLevel, const UserRecord206& r) {
  RequireCleanStringsAndBooleans(kUserRecord206Layout, RecordBytes(r));
  Require(AllClean(r.UserTextSlots), kName, "UserTextSlots");
  Require(r.UserSwitchD.raw == 1, kName, "UserSwitchD = 1");
  // Only a mark of exactly 1 turns the switch on; 2 or 255 must give 0.
  Require(r.UserSwitchC.raw == (old.UserMarkByte == 1 ? 1 : 0), kName, "UserSwitchC");
  Require(AllEqual(r.UserExtraBytes, 0), kName, "UserExtraBytes = 0");
  Require(r.UserChoice <= 7, kName, "UserChoice in 0..7");
  for (char c : r.UserLettersA.view())
    Require(kKnownLetters.find(c) != std::string_view::npos, kName, "UserLettersA letter");
  // Exactly one "I" more, and the "1" for users at FlagOneLevel or above.
  const std::string_view before = old.UserLettersB.view();
  const std::string_view after = r.UserLettersB.view();
  const bool reaches = old.UserLevel >= flagOneLevel;
  // With "AB" before, a user below the level must end up with 3 letters, and one at or above it
  // with 4, the last of them '1'.
  Require(after.size() == before.size() + (reaches ? 2 : 1), kName, "UserLettersB length");
  Require(!reaches || after.back() == '1', kName, "UserLettersB ends in 1");
  const std::string_view letters = reaches ? after.substr(0, after.size() - 1) : after;
  Require(
      std::count(letters.begin(), letters.end(), 'I') == std::count(before.begin(), before.end(), 'I') + 1,
      kName, "UserLettersB gains one I");
}

}  // namespace
}  // namespace xbd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbd;
  using namespace xbd::fuzz;
  // The level takes the first byte, so an empty input has nothing to test; a single byte still
  // gives a record, all zero.
  if (size == 0) return 0;
  const Byte flagOneLevel = data[0];
  const UserRecordPre206 old = RecordFrom<UserRecordPre206>(data + 1, size - 1);
  const bool badBoolean = HasOutOfRangeBoolean(kUserRecordPre206Layout, RecordBytes(old));
  try {
    UserRecord206 upgraded = UpgradeUserRecord(old, flagOneLevel);
    Require(!badBoolean, kName, "an old boolean out of range passed");
    CheckUpgraded(old, flagOneLevel, upgraded);
  } catch (const ProgramEnd& failure) {
    Require(failure.status == code::kRangeError, kName, "failure other than 201");
    Require(badBoolean, kName, "code 201 without an old boolean out of range");
  }
  return 0;
}
