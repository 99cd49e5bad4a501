// RECAST1 end to end, the user step: every field of the upgraded records,
// the rebuilt codes and letters, the screen, USER.OLD and the stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "layouts/system_record_206.h"
#include "layouts/system_record_pre206.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_pre206.h"
#include "testing/board_fixture.h"
#include "testing/sample_records.h"
#include "testing/screen.h"

namespace xbd {
namespace {

using testing::Bytes;
using testing::EndsWithFailureReport;
using testing::ReadFile;
using testing::RecordAt;
using testing::SameRecord;
using testing::SampleInt;
using testing::SampleLong;
using testing::SampleText;
using testing::TempDir;
using testing::ToBytes;
using testing::WithArgs;
using testing::WriteFile;

const testing::RunOptions kYes = WithArgs({"/Y"});
// Above 127 on purpose, since levels are unsigned bytes. Read as signed, 200 would be -56 and a
// user of level 100 would wrongly count as having reached it.
constexpr Byte kFlagOneLevel = 200;

// Gives old records for input and new ones for expectations the same known start. Zero is a valid
// old boolean, so a zeroed old record passes CheckedBoolean, and a test sets just the fields it is
// about.
template <typename Record>
Record Zeroed() {
  Record r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  return r;
}

// An old user with a distinct value in every field, strings shorter than
// their fields, and 0xEE in every string tail and in the unread byte 95.
UserRecordPre206 SampleOldUser() {
  // Two rules of the upgrade are fed here besides plain copying: a choice code that must be
  // translated and letters that must be filtered or extended. ExpectedNewUser holds the matching
  // results, so the two functions have to be changed together.
  UserRecordPre206 o;
  std::memset(static_cast<void*>(&o), 0xEE, sizeof o);
  o.UserIntA = SampleInt(0);
  o.UserTextA = SampleText(2, 15);
  o.UserTextB = SampleText(18, 3);
  o.UserPassword = "SECRET";
  o.UserTextC = SampleText(43, 20);
  o.UserTextD = SampleText(64, 2);
  o.UserTextE = SampleText(69, 10);
  o.UserTextF = "";
  o.UserLongA = SampleLong(91);
  // Code 33 is entry 3 of the table in RemapUserChoice, which gives choice 6. The table test below
  // leaves this code out.
  o.UserChoiceCode = 33;
  // The lengths run from 0 in slot 0 to 30 in slot 10, so an empty text and a long one are both
  // copied. The seeds step by 31, a length byte and 30 characters.
  for (int i = 0; i <= 10; ++i) o.UserTextSlots[i] = SampleText(97 + 31 * i, 3 * i);
  o.UserByteA = 138;
  for (int k = 1; k <= 99; ++k) {
    // Table A holds 1 to 99 and table B 254 to 156. The ranges do not meet, so bytes taken from
    // the wrong table show at every index.
    o.UserByteTableA[k - 1] = static_cast<Byte>(k);
    o.UserIntTable[k - 1] = SampleInt(538 + 2 * (k - 1));
    o.UserByteTableB[k - 1] = static_cast<Byte>(255 - k);
  }
  o.UserSwitchA.raw = 1;
  o.UserByteD = 36;
  o.UserByteE = 37;
  o.UserByteF = 38;
  o.UserSelector = 3;
  o.UserDigitCode = 40;
  o.UserByteG = 41;
  o.UserSwitchF.raw = 1;
  o.UserIntC = SampleInt(843);
  o.UserIntD = SampleInt(845);
  o.UserLongB = SampleLong(847);
  o.UserLongC = SampleLong(851);
  o.UserLevel = 255;  // above FlagOneLevel even when read as a signed byte
  o.UserByteB = 56;
  o.UserByteC = 57;
  // The value 1 is the one that turns UserSwitchC on.
  o.UserMarkByte = 1;
  // "E" and the small "e" are not among the known letters, so "ZBRA*1" remains, in the old order.
  o.UserLettersA = "ZEBRA*1e";
  // The first "H" is at index 1, so the "I" goes in at index 2 and gives "XHIY". Level 255 reaches
  // 200, which adds the final "1": "XHIY1".
  o.UserLettersB = "XHY";
  o.UserLongD = SampleLong(900);
  o.UserIntE = SampleInt(904);
  o.UserByteH = 106;
  o.UserSwitchE.raw = 0;
  o.UserIntB = SampleInt(908);
  o.UserSwitchB.raw = 1;
  o.UserLongE = SampleLong(911);
  o.UserLongF = SampleLong(915);
  return o;
}

// Written out by hand, not computed with UpgradeUserRecord. UserExtraBytes has no line because the
// upgrade clears it and Zeroed has done so here already.
UserRecord206 ExpectedNewUser() {
  auto e = Zeroed<UserRecord206>();
  e.UserIntA = SampleInt(0);
  e.UserTextA = SampleText(2, 15);
  e.UserTextB = SampleText(18, 3);
  e.UserPassword = "SECRET";
  e.UserTextC = SampleText(43, 20);
  e.UserTextD = SampleText(64, 2);
  e.UserTextE = SampleText(69, 10);
  e.UserTextF = "";
  e.UserLongA = SampleLong(91);
  e.UserByteA = 138;
  for (int i = 0; i <= 10; ++i) e.UserTextSlots[i] = SampleText(97 + 31 * i, 3 * i);
  for (int k = 1; k <= 99; ++k) {
    e.UserByteTableA[k - 1] = static_cast<Byte>(k);
    e.UserIntTable[k - 1] = SampleInt(538 + 2 * (k - 1));
    e.UserByteTableB[k - 1] = static_cast<Byte>(255 - k);
  }
  e.UserSwitchA.raw = 1;
  e.UserSwitchB.raw = 1;
  e.UserChoice = 6;  // from code 33
  e.UserLevel = 255;
  e.UserByteB = 56;
  e.UserByteC = 57;
  e.UserSwitchC.raw = 1;
  // UserSwitchD has no source in the old record; the upgrade turns it on for every user.
  e.UserSwitchD.raw = 1;
  e.UserByteD = 36;
  e.UserByteE = 37;
  e.UserByteF = 38;
  e.UserSelector = 3;
  e.UserDigitCode = 40;
  e.UserSwitchE.raw = 0;
  e.UserIntB = SampleInt(908);
  e.UserByteG = 41;
  e.UserSwitchF.raw = 1;
  e.UserIntC = SampleInt(843);
  e.UserIntD = SampleInt(845);
  e.UserLongB = SampleLong(847);
  e.UserLongC = SampleLong(851);
  e.UserByteH = 106;
  e.UserLettersA = "ZBRA*1";
  e.UserLettersB = "XHIY1";
  e.UserIntE = SampleInt(904);
  e.UserLongD = SampleLong(900);
  e.UserLongE = SampleLong(911);
  e.UserLongF = SampleLong(915);
  return e;
}

// A board whose system record is fine and gives FlagOneLevel.
class Recast1UserTest : public ::testing::Test {
 protected:
  // USER.XBD is left to each test, since its contents, or its absence, are what the tests vary.
  void SetUp() override {
    auto system = Zeroed<SystemRecordPre206>();
    // The level limit reaches the user step through the board: UpgradeSystemFile returns the new
    // record, and its FlagOneLevel is compared with each user's level.
    system.FlagOneLevel = kFlagOneLevel;
    WriteFile(dir_ / "BOARD.XBD", ToBytes(system));
  }
  // The limit is enough here to show that the record was carried over; the system step's own tests
  // compare every field.
  void ExpectBoardConverted() {
    Bytes board = ReadFile(dir_ / "BOARD.XBD");
    ASSERT_EQ(board.size(), 1062u);
    EXPECT_EQ(RecordAt<SystemRecord206>(board, 0).FlagOneLevel, kFlagOneLevel);
  }
  // What the progress display leaves in the output: Counter(2) is "\r1\r2", and Counter(0) is
  // empty.
  static std::string Counter(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += "\r" + std::to_string(n);
    return text;
  }
  TempDir dir_;
};

TEST_F(Recast1UserTest, UpgradesEveryFieldAndKeepsTheOldFileAsUserOld) {
  // Two records, because each is read and written at its own index. A wrong index or record size
  // would spoil the second one even if the first came out right.
  const Bytes old = ToBytes(std::vector<UserRecordPre206>{SampleOldUser(), SampleOldUser()});
  WriteFile(dir_ / "USER.XBD", old);
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "BOARD.XBD converted\n" + Counter(2) + "\rUSER.XBD converted\n\n");
  Bytes users = ReadFile(dir_ / "USER.XBD");
  // Asserted, so that RecordAt is not asked for a record beyond the end of the file.
  ASSERT_EQ(users.size(), 2u * 936);
  for (std::size_t n = 0; n < 2; ++n)
    EXPECT_TRUE(SameRecord(kUserRecord206Layout, ExpectedNewUser(), RecordAt<UserRecord206>(users, n)))
        << "user " << n;
  EXPECT_EQ(ReadFile(dir_ / "USER.OLD"), old);
  ExpectBoardConverted();
}

// The rebuilt fields, one user per case, all in one file.
TEST_F(Recast1UserTest, RebuildsChoiceSwitchAndLetters) {
  // A row names just the fields it is about, in the order declared here, as designated
  // initializers require. The default level is 199, one below the limit, so no "1" is added unless
  // the row raises it.
  struct Case {
    Byte choiceCode = 0, choice = 0;
    Byte markByte = 0, switchC = 0;
    std::string lettersA = {}, keptA = {};
    std::string lettersB = {}, newB = {};
    Byte level = kFlagOneLevel - 1;
  };
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Codes 29 and 37 are the neighbours of the translated range and give 0. Of the 24 letters in
  // the long row, E, K, Q and V drop out and 20 remain. "HH" becomes "HIH" because the first "H"
  // counts, and "I1" becomes "II11" because letters already present are added again. The longest
  // row grows from 15 to 17 characters, within the 20 of the new field.
  const std::vector<Case> cases = {
      {.choiceCode = 29, .choice = 0, .newB = "I"},
      {.choiceCode = 30, .choice = 4, .newB = "I"},
      {.choiceCode = 31, .choice = 1, .newB = "I"},
      {.choiceCode = 32, .choice = 2, .newB = "I"},
      {.choiceCode = 34, .choice = 5, .newB = "I"},
      {.choiceCode = 35, .choice = 7, .newB = "I"},
      {.choiceCode = 36, .choice = 3, .newB = "I"},
      {.choiceCode = 37, .choice = 0, .newB = "I"},
      {.choiceCode = 255, .choice = 0, .newB = "I"},
      {.markByte = 1, .switchC = 1, .newB = "I"},
      {.markByte = 2, .switchC = 0, .newB = "I"},
      {.markByte = 255, .switchC = 0, .newB = "I"},
      // The old field holds 24 characters; 26 capitals do not fit.
      {.lettersA = alphabet.substr(0, 24), .keptA = "ABCDFGHIJLMNOPRSTUWX", .newB = "I"},
      {.lettersA = "STUVWXYZ", .keptA = "STUWXZ", .newB = "I"},
      {.lettersA = "abc*12", .keptA = "*1", .newB = "I"},
      {.lettersA = " A-1!0H*", .keptA = "A1H*", .newB = "I"},
      {.lettersB = "ABH", .newB = "ABHI"},
      {.lettersB = "HH", .newB = "HIH"},
      {.lettersB = "ABC", .newB = "IABC"},
      {.lettersB = "ABCH", .newB = "ABCHI"},
      {.lettersB = "hI", .newB = "IhI"},
      {.lettersB = "ABH", .newB = "ABHI1", .level = kFlagOneLevel},
      {.lettersB = "", .newB = "I1", .level = kFlagOneLevel},
      {.lettersB = "HH", .newB = "HIH1", .level = 255},
      {.lettersB = "HH", .newB = "HIH", .level = 100},  // below, also as signed bytes
      {.lettersB = "I1", .newB = "II11", .level = kFlagOneLevel},
      {.lettersB = "ABCDEFGHJKLMNOP", .newB = "ABCDEFGHIJKLMNOP"},
      {.lettersB = "ABCDEFGHJKLMNOP", .newB = "ABCDEFGHIJKLMNOP1", .level = kFlagOneLevel},
  };
  std::vector<UserRecordPre206> old;
  for (const Case& c : cases) {
    // The switches stay zero, which is valid, so no row can stop the run before the later rows are
    // converted.
    auto o = Zeroed<UserRecordPre206>();
    o.UserChoiceCode = c.choiceCode;
    o.UserMarkByte = c.markByte;
    o.UserLettersA = c.lettersA;
    o.UserLettersB = c.lettersB;
    o.UserLevel = c.level;
    old.push_back(o);
  }
  WriteFile(dir_ / "USER.XBD", ToBytes(old));
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 0);
  Bytes users = ReadFile(dir_ / "USER.XBD");
  // One output record per row, in the same order, so the index n below joins a record to its case.
  ASSERT_EQ(users.size(), cases.size() * 936);
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    auto e = Zeroed<UserRecord206>();
    e.UserChoice = c.choice;
    e.UserSwitchC.raw = c.switchC;
    // On in every row, whatever the mark byte says, unlike UserSwitchC.
    e.UserSwitchD.raw = 1;
    e.UserLettersA = c.keptA;
    e.UserLettersB = c.newB;
    e.UserLevel = c.level;
    // The whole record is compared, so a row also fails when the upgrade puts something into a
    // field that should have stayed zero.
    EXPECT_TRUE(SameRecord(kUserRecord206Layout, e, RecordAt<UserRecord206>(users, n)))
        << "case " << n << ": code " << int(c.choiceCode) << ", mark " << int(c.markByte) << ", letters \""
        << c.lettersA << "\" and \"" << c.lettersB << "\"";
  }
}

// With no records the copy loop does not run, but the rename and the creation of the new file come
// before it. Both files must therefore exist afterwards, and no progress number is shown.
TEST_F(Recast1UserTest, AnEmptyUserFileGivesAnEmptyOne) {
  WriteFile(dir_ / "USER.XBD", {});
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "BOARD.XBD converted\n\rUSER.XBD converted\n\n");
  ASSERT_TRUE(testing::Exists(dir_ / "USER.XBD"));
  ASSERT_TRUE(testing::Exists(dir_ / "USER.OLD"));
  EXPECT_TRUE(ReadFile(dir_ / "USER.XBD").empty());
  EXPECT_TRUE(ReadFile(dir_ / "USER.OLD").empty());
}

TEST_F(Recast1UserTest, ATrailingPartOfARecordIsNotConvertedButKeptInUserOld) {
  Bytes old = ToBytes(std::vector<UserRecordPre206>{SampleOldUser(), SampleOldUser()});
  // One byte short of a third record. The count takes whole records, so 2756 bytes of 919 each
  // give 2, and the rename keeps the rest in USER.OLD.
  old.insert(old.end(), 918, 0x07);
  WriteFile(dir_ / "USER.XBD", old);
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "BOARD.XBD converted\n" + Counter(2) + "\rUSER.XBD converted\n\n");
  EXPECT_EQ(ReadFile(dir_ / "USER.XBD").size(), 2u * 936);
  EXPECT_EQ(ReadFile(dir_ / "USER.OLD"), old);
}

TEST_F(Recast1UserTest, ReplacesAUserOldLeftFromAnEarlierRun) {
  const Bytes old = ToBytes(SampleOldUser());
  WriteFile(dir_ / "USER.XBD", old);
  // Three records long against the single one in USER.XBD, so leftovers of the earlier backup
  // would show in the size as well as in the bytes.
  WriteFile(dir_ / "USER.OLD", Bytes(919 * 3, 0x33));
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(dir_ / "USER.OLD"), old);
  EXPECT_EQ(ReadFile(dir_ / "USER.XBD").size(), 936u);
}

// BOARD.XBD is converted by then, so the operator must hear that the users
// were not; an earlier USER.OLD is kept, since USER.XBD opens first.
TEST_F(Recast1UserTest, AUserFileThatCannotBeOpenedIsReported) {
  const Bytes earlier(919, 0x44);
  WriteFile(dir_ / "USER.OLD", earlier);
  const std::string screen =
      "BOARD.XBD converted\nUSER.XBD could not be opened; the users were not converted.\n";
  {
    SCOPED_TRACE("no USER.XBD");
    auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, screen);
    // The system step is complete before USER.XBD is opened, and the failure does not undo it.
    ExpectBoardConverted();
    EXPECT_EQ(ReadFile(dir_ / "USER.OLD"), earlier);
    EXPECT_FALSE(testing::Exists(dir_ / "USER.XBD"));
  }
  {
    SCOPED_TRACE("read-only USER.XBD");
    TempDir dir;
    // The run above has converted the board in dir_, so its pre-2.06 record is now in BOARD.OLD.
    // This block depends on the one before it.
    WriteFile(dir / "BOARD.XBD", ReadFile(dir_ / "BOARD.OLD"));
    const Bytes users = ToBytes(SampleOldUser());
    WriteFile(dir / "USER.XBD", users);
    testing::SetReadOnly(dir / "USER.XBD", true);
    testing::RunOptions options = kYes;
    // The reason for the failed open is expected in run.err, while the message to the operator
    // stays in run.out.
    options.errorApart = true;
    auto run = testing::Run("xbd-recast1", dir.path(), options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, screen);
    EXPECT_EQ(run.err, "xbd-recast1: USER.XBD: is read-only\n");
    EXPECT_EQ(ReadFile(dir / "USER.XBD"), users);
    // The open fails before the rename, so USER.XBD keeps its name and no backup appears.
    EXPECT_FALSE(testing::Exists(dir / "USER.OLD"));
  }
}

TEST_F(Recast1UserTest, AUserOldThatCannotBeOpenedStopsWithCode103) {
  const Bytes old = ToBytes(SampleOldUser()), earlier(919, 0x44);
  WriteFile(dir_ / "USER.XBD", old);
  WriteFile(dir_ / "USER.OLD", earlier);
  // The stop comes when the earlier backup is to be removed, before USER.XBD is renamed. Both user
  // files therefore stay as they were.
  testing::SetReadOnly(dir_ / "USER.OLD", true);
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 103);
  EXPECT_TRUE(EndsWithFailureReport(run.out, 103));
  EXPECT_EQ(ReadFile(dir_ / "USER.XBD"), old);
  EXPECT_EQ(ReadFile(dir_ / "USER.OLD"), earlier);
}

// The records before the offending one are already written.
TEST_F(Recast1UserTest, AnOldBooleanOtherThan0Or1StopsWithCode201AtThatRecord) {
  // UserSwitchA, UserSwitchF, UserSwitchE, UserSwitchB.
  for (std::size_t offset : {835u, 842u, 907u, 910u}) {
    SCOPED_TRACE(offset);
    // A run converts the board, so each offset starts in a new directory from the board in dir_,
    // where this test never runs the program.
    TempDir dir;
    WriteFile(dir / "BOARD.XBD", ReadFile(dir_ / "BOARD.XBD"));
    Bytes old = ToBytes(std::vector<UserRecordPre206>{SampleOldUser(), SampleOldUser(), SampleOldUser()});
    // The offset counts within a record, and adding 919 puts the bad byte into the second of
    // three. Offset 835 becomes byte 1754 of the file.
    old[919 + offset] = 2;
    WriteFile(dir / "USER.XBD", old);
    auto run = testing::Run("xbd-recast1", dir.path(), kYes);
    EXPECT_EQ(run.status, 201);
    // These 22 characters end with the progress number of the first user. The second user fails
    // while being built, before its number is shown.
    EXPECT_EQ(run.out.substr(0, 22), "BOARD.XBD converted\n\r1");
    EXPECT_TRUE(EndsWithFailureReport(run.out, 201));
    Bytes users = ReadFile(dir / "USER.XBD");
    // One record: the second is never written and the third is never read.
    ASSERT_EQ(users.size(), 936u);
    EXPECT_TRUE(SameRecord(kUserRecord206Layout, ExpectedNewUser(), RecordAt<UserRecord206>(users, 0)));
    // The rename precedes the loop, so the complete old file survives under its new name and the
    // users can be recovered from it.
    EXPECT_EQ(ReadFile(dir / "USER.OLD"), old);
  }
}

TEST_F(Recast1UserTest, MoreThan32767UsersStopWithCode201) {
  // A sparse file: 32768 zero records, of which none is read.
  {
    WriteFile(dir_ / "USER.XBD", {});
    // The number of users must fit a signed 16-bit integer, and 32768 is the first that does not.
    std::filesystem::resize_file(dir_ / "USER.XBD", 32768u * 919);
  }
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 201);
  EXPECT_EQ(run.out.substr(0, 20), "BOARD.XBD converted\n");
  EXPECT_TRUE(EndsWithFailureReport(run.out, 201));
  // The new file is created before the records are counted, so the stop leaves it behind empty.
  EXPECT_TRUE(ReadFile(dir_ / "USER.XBD").empty());
  // The size is asked of the file system, which avoids reading some 30 million bytes of zeros.
  EXPECT_EQ(std::filesystem::file_size(dir_ / "USER.OLD"), 32768u * 919);
}

}  // namespace
}  // namespace xbd
