/*
 * Makes each user of a sample board once, as a pre-2.06 record, and derives everything else from
 * that record. WriteUserFiles goes through the users in order. It has SampleUserPre206 draw the
 * record, passes it through UpgradedUser when the board is a 2.25 one, and builds the name index
 * entry from the old record in both cases. Every user gets a random stream of its own, keyed by
 * the board's seed and the user's number, so a change in how many values one user draws leaves the
 * others as they were. The upgrade itself draws nothing.
 */
#include "sample/sample_users.h"

#include <string>
#include <string_view>

#include "patches/hash_password.h"
#include "sample/sample_calendar.h"
#include "sample/sample_words.h"

namespace xbd::sample {
namespace {

// One draw is made per character, so letters may repeat, and a length of 0 gives an empty text.
// The alphabet must not be empty.
std::string RandomText(SampleRandom& random, std::string_view alphabet, int length) {
  std::string text;
  for (int k = 0; k < length; ++k)
    text += alphabet[static_cast<std::size_t>(random.Below(static_cast<int>(alphabet.size())))];
  return text;
}

Boolean Flag(bool value) {
  Boolean b;
  b.set(value);
  return b;
}

// The codes of the pre-2.06 letters: some of them (E, K, Q, V, Y, lower
// case) the 2.06 board no longer knows, and the upgrade drops them.
constexpr std::string_view kOldLettersA = "ABCDEFGHIJKLMNOPQRSTUVWXYZ*1abc";
// Holds neither "I" nor "1", so in a sample user's upgraded text these two come only from
// LettersBAfterUpgrade.
constexpr std::string_view kOldLettersB = "ABCDFGHJLMNOPRSTUWXZ";

// The one-character codes that the 2.06 board still knows.
constexpr std::string_view kKnownLetters = "ABCDFGHIJLMNOPRSTUWXZ*1";

// Order and repeats are kept: "AEa*1" becomes "A*1".
std::string KnownLettersOnly(std::string_view letters) {
  std::string kept;
  for (char c : letters)
    if (kKnownLetters.find(c) != std::string_view::npos) kept += c;
  return kept;
}

// "I" right after the first "H" (in front without one); "1" at the end
// for users whose level reaches FlagOneLevel; 20 characters at most.
std::string LettersBAfterUpgrade(std::string_view letters, bool reachesFlagOne) {
  // "ABHC" becomes "ABHIC", "ABC" becomes "IABC", and an empty text becomes "I".
  const std::size_t h = letters.find('H');
  const std::size_t at = h == std::string_view::npos ? 0 : h + 1;
  std::string text = std::string(letters.substr(0, at)) + "I" + std::string(letters.substr(at));
  // A full text of 20 characters grows to 21 with the "I" and loses its last character here. It
  // then has no room for the "1" either, which is left out rather than pushing out a letter.
  if (text.size() > 20) text.resize(20);
  if (reachesFlagOne && text.size() < 20) text += '1';
  return text;
}

// The pre-2.06 code byte: 30..36 stand for the seven choices in another
// order, everything else for none.
Byte ChoiceAfterUpgrade(Byte code) {
  // Indexed by code - 30: 30 gives 4, 33 gives 6 and 36 gives 3.
  static constexpr Byte kChoiceFor[7] = {4, 1, 2, 6, 5, 7, 3};
  return code >= 30 && code <= 36 ? kChoiceFor[code - 30] : 0;
}

}  // namespace

// The fields share one random stream, so the order of the statements is part of the result: a draw
// added, removed or moved changes the fields drawn after it for the same seed.
UserRecordPre206 SampleUserPre206(const SampleContext& board, int n) {
  SampleRandom random(board.seed(), Stream::Users, static_cast<std::uint64_t>(n));
  const bool sysop = n == 1;
  const int areas = board.options().areas;
  UserRecordPre206 u;
  // What is not assigned below stays zero, such as the table entries past the board's last area.
  ZeroRecord(u);
  u.UserIntA = static_cast<std::int16_t>(n);
  const std::string name = board.UserName(n);
  u.UserTextA = name;
  u.UserTextB = random.Pick(words::kCities);
  u.UserPassword = RandomText(random, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", random.Between(4, 8));
  u.UserTextC = std::to_string(random.Between(1, 9999)) + " " + std::string(random.Pick(words::kStreets));
  u.UserTextD = random.Pick(words::kStates);
  u.UserTextE = "555-" + Digits(random.Between(0, 9999), 4);
  // A braced list is evaluated from left to right, which fixes the order of the three draws. Days
  // stop at 28 so that the date exists in every month.
  u.UserTextF = LongDate({random.Between(1930, 1978), random.Between(1, 12), random.Between(1, 28)});
  u.UserLongA = random.Between(0, 2'000'000);
  // UpgradedUser does not carry this byte over, but its draw still counts for the fields that
  // follow.
  u.Unread95 = static_cast<Byte>(random.Below(256));
  u.UserChoiceCode = random.Percent(15) ? 0 : static_cast<Byte>(random.Between(30, 36));
  u.UserTextSlots[0] = name;
  // Slot 0 holds the user's name, so a handle slot of 0 means that there is no handle and must not
  // be written.
  if (board.HandleSlot(n) != 0) u.UserTextSlots[board.HandleSlot(n)] = board.Handle(n);
  static constexpr Byte kScreenLines[] = {24, 25, 43, 50};
  u.UserByteA = random.Pick(kScreenLines);
  // Per message area: whether the user scans it, the last message read
  // and the access the user has there.
  for (int k = 0; k < areas && k < 99; ++k) {
    // The tables have 99 entries, so with 120 areas only the first 99 are filled.
    u.UserByteTableA[k] = static_cast<Byte>(random.Below(2));
    u.UserIntTable[k] = static_cast<std::int16_t>(random.Between(0, board.options().messages));
    u.UserByteTableB[k] = static_cast<Byte>(random.Below(4));
  }
  // For user 1 the test stops at sysop and no draw is made. The same goes for the level and the
  // first letters below.
  u.UserSwitchA = Flag(sysop || random.Percent(70));
  u.UserByteD = static_cast<Byte>(random.Below(4));
  u.UserByteE = static_cast<Byte>(random.Below(10));
  u.UserByteF = static_cast<Byte>(random.Below(10));
  u.UserSelector = static_cast<Byte>(random.Below(4));
  static constexpr Byte kDigitCodes[] = {0, 1, 2, 10, 11, 12, 20, 21, 22};
  u.UserDigitCode = random.Pick(kDigitCodes);
  u.UserByteG = static_cast<Byte>(random.Below(6));
  u.UserSwitchF = Flag(random.Percent(50));
  u.UserIntC = static_cast<std::int16_t>(random.Between(0, 500));
  u.UserIntD = static_cast<std::int16_t>(random.Between(0, 800));
  u.UserLongB = random.Between(0, 20'000'000);
  u.UserLongC = random.Between(0, 40'000'000);
  // 20 and 50 are listed twice and so have two of the nine places each.
  static constexpr Byte kLevels[] = {10, 20, 20, 30, 50, 50, 80, 100, 200};
  u.UserLevel = sysop ? 255 : random.Pick(kLevels);
  u.UserByteB = static_cast<Byte>(random.Between(30, 120));
  u.UserByteC = static_cast<Byte>(random.Between(0, 10));
  u.UserMarkByte = static_cast<Byte>(random.Percent(30) ? 1 : 0);
  u.UserLettersA = sysop ? std::string("ABCDEFGHIJKLMNOPQRSTUW*1")
                         : RandomText(random, kOldLettersA, random.Between(0, 12));
  u.UserLettersB = RandomText(random, kOldLettersB, random.Between(0, 10));
  u.UserLongD = random.Between(0, 3000);  // days on the board
  u.UserIntE = static_cast<std::int16_t>(random.Between(0, 12));
  u.UserByteH = static_cast<Byte>(random.Below(16));
  u.UserSwitchE = Flag(random.Percent(40));
  u.UserIntB = static_cast<std::int16_t>(random.Between(1, 3000));
  u.UserSwitchB = Flag(random.Percent(60));
  u.UserLongE = random.Between(0, 100'000);
  u.UserLongF = random.Between(0, 100'000);
  return u;
}

// Depends on its two arguments alone, so the same old record and level give the same upgraded
// fields.
UserRecord206 UpgradedUser(const UserRecordPre206& old, Byte flagOneLevel) {
  UserRecord206 u;
  ZeroRecord(u);
  u.UserIntA = old.UserIntA;
  u.UserTextA = old.UserTextA.view();
  u.UserTextB = old.UserTextB.view();
  u.UserPassword = HashPassword(old.UserPassword.view());
  u.UserTextC = old.UserTextC.view();
  u.UserTextD = old.UserTextD.view();
  u.UserTextE = old.UserTextE.view();
  u.UserTextF = old.UserTextF.view();
  u.UserLongA = old.UserLongA;
  u.UserByteA = old.UserByteA;
  for (std::size_t k = 0; k < 11; ++k) u.UserTextSlots[k] = old.UserTextSlots[k].view();
  for (std::size_t k = 0; k < 99; ++k) {
    u.UserByteTableA[k] = old.UserByteTableA[k];
    u.UserIntTable[k] = old.UserIntTable[k];
    u.UserByteTableB[k] = old.UserByteTableB[k];
  }
  u.UserSwitchA = old.UserSwitchA;
  u.UserSwitchB = old.UserSwitchB;
  u.UserChoice = ChoiceAfterUpgrade(old.UserChoiceCode);
  u.UserLevel = old.UserLevel;
  u.UserByteB = old.UserByteB;
  u.UserByteC = old.UserByteC;
  // Only the value 1 turns the switch on; any other byte counts as off.
  u.UserSwitchC = Flag(old.UserMarkByte == 1);
  // Not taken from the old record: the switch is on for every upgraded user.
  u.UserSwitchD = Flag(true);
  u.UserByteD = old.UserByteD;
  u.UserByteE = old.UserByteE;
  u.UserByteF = old.UserByteF;
  u.UserSelector = old.UserSelector;
  u.UserDigitCode = old.UserDigitCode;
  u.UserSwitchE = old.UserSwitchE;
  u.UserIntB = old.UserIntB;
  u.UserByteG = old.UserByteG;
  u.UserSwitchF = old.UserSwitchF;
  u.UserIntC = old.UserIntC;
  u.UserIntD = old.UserIntD;
  u.UserLongB = old.UserLongB;
  u.UserLongC = old.UserLongC;
  u.UserByteH = old.UserByteH;
  u.UserLettersA = KnownLettersOnly(old.UserLettersA.view());
  // The level itself counts as reached: with a flagOneLevel of 100, a user at level 100 gets the
  // "1" and one at 80 does not.
  u.UserLettersB = LettersBAfterUpgrade(old.UserLettersB.view(), old.UserLevel >= flagOneLevel);
  u.UserIntE = old.UserIntE;
  u.UserLongD = old.UserLongD;
  u.UserLongE = old.UserLongE;
  u.UserLongF = old.UserLongF;
  u.UserExtraBytes[0] = 1;
  // Reads UserSwitchC, so it must come after that switch is set. A marked user gets 1, 3 and any
  // other user 1, 2.
  u.UserExtraBytes[1] = u.UserSwitchC.test() ? 3 : 2;
  return u;
}

// UpgradedUser copies the name slots unchanged, so an entry made from the old record fits the
// upgraded user too.
PrimaryIndexRecord IndexRecordFor(const UserRecordPre206& user) {
  PrimaryIndexRecord record;
  ZeroRecord(record);
  for (std::size_t k = 0; k < kNameSlotCount; ++k) record.NameSlots[k] = user.UserTextSlots[k].view();
  return record;
}

// Each user adds one record to each file in the same turn, so user n is record n, counted from 1,
// in both. An append skipped in one file would shift every later name against its user.
void WriteUserFiles(BoardDirectory& directory, const SampleContext& board) {
  BufferedFile users(directory, "USER.XBD");
  BufferedFile index(directory, "PRIMARY.NDX");
  const bool upgraded = board.options().version == BoardVersion::V225;
  for (int n = 1; n <= board.users(); ++n) {
    const UserRecordPre206 user = SampleUserPre206(board, n);
    if (upgraded)
      users.AppendRecord(UpgradedUser(user, board.flagOneLevel()));
    else
      users.AppendRecord(user);
    index.AppendRecord(IndexRecordFor(user));
  }
}

}  // namespace xbd::sample
