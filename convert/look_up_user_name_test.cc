#include "convert/look_up_user_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/testing_board_in_memory.h"
#include "layouts/primary_index_record.h"
#include "records/testing/sample_records.h"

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
  // user 6 as many (in slots 1 to 10) after them; users 7 and 8 two names
  // each, 25 and 26 bytes with their length bytes (just what a user's share
  // holds in place, and one byte more); a ninth, partial record is not a
  // user.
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
  const std::vector<std::string> seventh = {std::string(12, 'A'), "", std::string(11, 'B')};
  const std::vector<std::string> eighth = {std::string(12, 'C'), std::string(12, 'D')};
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
      {'M', 4, 4, ""},   // falls back to the empty slot 0
      {'M', 4, 12, ""},
      {'M', 5, 0, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
      {'M', 5, 7, "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH"},
      {'F', 5, 10, "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK"},
      {'M', 6, 0, "SIXTH"},
      {'M', 6, 10, "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"},
      {'M', 7, 0, "AAAAAAAAAAAA"},
      {'M', 7, 2, "BBBBBBBBBBB"},
      {'M', 7, 1, "AAAAAAAAAAAA"},
      {'M', 8, 0, "CCCCCCCCCCCC"},
      {'F', 8, 1, "DDDDDDDDDDDD"},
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
  std::int64_t afterFirst = disk.operations();
  for (int round = 0; round < 100; ++round)
    for (std::int16_t user = 1; user <= 50; ++user)
      ASSERT_EQ(LookUpUserName(run.userNames, 'M', user, 0), "USER " + std::to_string(user));
  EXPECT_EQ(disk.operations(), afterFirst);
}

}  // namespace
}  // namespace xbd::convert
