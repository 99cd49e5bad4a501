#include "convert/look_up_user_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/primary_index_record.h"
#include "testing/sample_records.h"
#include "testing/testing_board_in_memory.h"

namespace xbd::convert {
namespace {

using xbd::testing::IndexRecord;

class LookUpUserNameTest : public testing::InBoardDirectory {
 protected:
  void SetUp() override { run.userNames.Assign("Primary.ndx"); }
  void WriteIndex(const std::vector<PrimaryIndexRecord>& records, std::size_t extraBytes = 0) {
    WriteRecords(Path("PRIMARY.NDX"), records, testing::Bytes(extraBytes, 'x'));
  }
};

TEST_F(LookUpUserNameTest, NamesBySlotWithFallbackToSlotZero) {
  // User 1 has slots 0, 4 and 10; user 2 slot 0 only; user 3 nothing at
  // all; user 4 slots 2, 3 and 9 but not slot 0; user 5 every slot, full
  // (more names than one user's share of the index holds in place), and
  // user 6 as many (in slots 1 to 10) after them; users 7 and 8 three
  // names each, 62 and 63 bytes with their length bytes (just what a
  // user's entry holds in place, and one byte more); a ninth, partial
  // record is not a user.
  std::vector<std::string> first(11);
  first[0] = "JOHN SMITH";
  first[4] = "JS";
  first[10] = "THE TENTH";
  std::vector<std::string> fourth(11);
  fourth[2] = "TWO";
  fourth[3] = std::string(30, 'T');
  fourth[9] = "NINE";
  std::vector<std::string> fifth;
  for (char c = 'A'; c <= 'K'; ++c) fifth.push_back(std::string(30, c));
  std::vector<std::string> sixth = {"SIXTH"};
  for (char c = '1'; c <= '9'; ++c) sixth.push_back(std::string(30, c));
  sixth.push_back(std::string(30, 'Z'));
  const std::vector<std::string> seventh = {std::string(28, 'A'), "", std::string(30, 'B'), "E"};
  const std::vector<std::string> eighth = {std::string(29, 'C'), std::string(30, 'D'), "F"};
  WriteIndex({IndexRecord(first), IndexRecord({"SECOND"}), IndexRecord({}), IndexRecord(fourth),
              IndexRecord(fifth), IndexRecord(sixth), IndexRecord(seventh), IndexRecord(eighth)},
             100);

  struct Case {
    char kind;
    std::int16_t user;
    std::uint8_t slot;
    const char* name;
  };
  const Case cases[] = {
      {'M', 1, 4, "JS"},
      {'M', 1, 10, "THE TENTH"},
      {'M', 1, 5, "JOHN SMITH"},   // an empty slot
      {'M', 1, 11, "JOHN SMITH"},  // past the last slot
      {'F', 1, 255, "JOHN SMITH"},
      {'F', 2, 3, "SECOND"},
      {'M', 3, 3, ""},  // slot 0 is empty too
      {'M', 4, 2, "TWO"},
      {'M', 4, 3, "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"},
      {'F', 4, 9, "NINE"},
      {'M', 4, 0, ""},
      {'M', 4, 4, ""},  // falls back to the empty slot 0
      {'M', 4, 12, ""},
      {'M', 5, 0, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
      {'M', 5, 7, "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH"},
      {'F', 5, 10, "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK"},
      {'M', 6, 0, "SIXTH"},
      {'M', 6, 10, "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"},
      {'M', 7, 0, "AAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
      {'M', 7, 2, "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"},
      {'M', 7, 3, "E"},
      {'M', 7, 1, "AAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
      {'M', 8, 0, "CCCCCCCCCCCCCCCCCCCCCCCCCCCCC"},
      {'F', 8, 1, "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"},
      {'F', 8, 2, "F"},
      {'M', 0, 0, "ALL USERS"},
      {'M', -1, 0, "ALL USERS"},
      {'M', 9, 0, "ALL USERS"},  // the partial record is no user
      {'F', 0, 0, "<not found>"},
      {'F', 9, 0, "<not found>"},
      {'X', 9, 0, "<not found>"},  // any kind but M
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookUpUserName(run.userNames, c.kind, c.user, c.slot), c.name)
        << c.kind << " user " << c.user << " slot " << int(c.slot);
}

// A name and an alias of every pair of lengths from 0 to 30, the alias in
// a slot that moves with the lengths. The names of all users share their
// beginnings, and so do the aliases, so that a name read from the wrong
// place or cut at the wrong length shows.
TEST_F(LookUpUserNameTest, NameAndAliasOfEveryLength) {
  const std::string names = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  const std::string aliases = "abcdefghijklmnopqrstuvwxyz4567";
  std::vector<PrimaryIndexRecord> records;
  for (std::size_t name = 0; name <= 30; ++name)
    for (std::size_t alias = 0; alias <= 30; ++alias) {
      std::vector<std::string> slots(11);
      slots[0] = names.substr(0, name);
      slots[1 + (name + alias) % 10] = aliases.substr(0, alias);
      records.push_back(IndexRecord(slots));
    }
  WriteIndex(records);
  std::int16_t user = 0;
  for (std::size_t name = 0; name <= 30; ++name)
    for (std::size_t alias = 0; alias <= 30; ++alias) {
      ++user;
      const auto aliasSlot = static_cast<std::uint8_t>(1 + (name + alias) % 10);
      const std::string expectedAlias = alias == 0 ? names.substr(0, name) : aliases.substr(0, alias);
      ASSERT_EQ(LookUpUserName(run.userNames, 'M', user, 0), names.substr(0, name)) << "user " << user;
      ASSERT_EQ(LookUpUserName(run.userNames, 'M', user, aliasSlot), expectedAlias) << "user " << user;
      const auto otherSlot = static_cast<std::uint8_t>(aliasSlot == 10 ? 1 : aliasSlot + 1);
      ASSERT_EQ(LookUpUserName(run.userNames, 'F', user, otherSlot), names.substr(0, name))
          << "user " << user;
    }
}

// Record numbers are 16-bit: user 32767 is the last one a lookup can name,
// and an index with a record past it is read up to it.
TEST_F(LookUpUserNameTest, LastUserOfAFullIndex) {
  std::vector<PrimaryIndexRecord> users;
  for (int n = 1; n <= 32768; ++n)
    users.push_back(IndexRecord({"USER " + std::to_string(n), "", "", "ALIAS"}));
  WriteIndex(users);
  EXPECT_EQ(LookUpUserName(run.userNames, 'M', 32767, 0), "USER 32767");
  EXPECT_EQ(LookUpUserName(run.userNames, 'M', 32767, 3), "ALIAS");
  EXPECT_EQ(LookUpUserName(run.userNames, 'F', 32766, 0), "USER 32766");
  EXPECT_EQ(LookUpUserName(run.userNames, 'M', 1, 0), "USER 1");
  EXPECT_EQ(LookUpUserName(run.userNames, 'M', -32768, 0), "ALL USERS");
}

TEST_F(LookUpUserNameTest, MissingIndexGivesNotFoundForBothKinds) {
  EXPECT_EQ(LookUpUserName(run.userNames, 'M', 0, 0), "<not found>");
  EXPECT_EQ(LookUpUserName(run.userNames, 'M', 1, 0), "<not found>");
  EXPECT_EQ(LookUpUserName(run.userNames, 'F', 1, 0), "<not found>");
  EXPECT_FALSE(Exists(Path("CONVERT.LOG")));
  EXPECT_EQ(run.log.ErrorCount, 0);
}

// An index that is there but cannot be read must not lose every name of
// the run in silence: the first lookup logs it and counts an error.
TEST_F(LookUpUserNameTest, IndexThatCannotBeOpenedIsAnError) {
  MakeDirectory(Path("PRIMARY.NDX"));
  EXPECT_EQ(LookUpUserName(run.userNames, 'M', 1, 0), "<not found>");
  EXPECT_EQ(LookUpUserName(run.userNames, 'M', 0, 0), "<not found>");
  EXPECT_EQ(ReadText(Path("CONVERT.LOG")),
            "Unable to open Primary.ndx: every user name is \"<not found>\".\r\n");
  EXPECT_EQ(run.log.ErrorCount, 1);
}

TEST_F(LookUpUserNameTest, ReadOnlyIndexIsReadAndOverlongLengthReadsThirtyCharacters) {
  PrimaryIndexRecord record = IndexRecord({});
  record.NameSlots[0] = std::string(30, 'N');
  record.NameSlots[0].length = 200;
  WriteIndex({record});
  SetReadOnly(Path("PRIMARY.NDX"), true);
  EXPECT_EQ(LookUpUserName(run.userNames, 'F', 1, 0), std::string(30, 'N'));
}

TEST_F(LookUpUserNameTest, IndexIsReadOnceForAllLookups) {
  std::vector<PrimaryIndexRecord> users;
  for (int i = 1; i <= 50; ++i) users.push_back(IndexRecord({"USER " + std::to_string(i)}));
  WriteIndex(users);
  EXPECT_EQ(LookUpUserName(run.userNames, 'M', 1, 0), "USER 1");
  std::int64_t afterFirst = board.operations();
  for (int round = 0; round < 100; ++round)
    for (std::int16_t user = 1; user <= 50; ++user)
      ASSERT_EQ(LookUpUserName(run.userNames, 'M', user, 0), "USER " + std::to_string(user));
  EXPECT_EQ(board.operations(), afterFirst);
}

}  // namespace
}  // namespace xbd::convert
