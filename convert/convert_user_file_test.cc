#include "convert/convert_user_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/user_record_226.h"
#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using testing::Bytes;
using xbd::testing::ReadFile;
using xbd::testing::RecordAt;
using xbd::testing::SameRecord;

// The 2.26 record expected for a 2.25 one, from the layout tables: the
// carried fields by name, the grown tables, the index table, and the flag
// bytes left at 0 for each case to state.
UserRecord226 CarriedFields(const UserRecord206& o) {
  UserRecord226 e;
  // The zeroing states part of the expectation: table elements 99 to 254 and the fields without a
  // source are not assigned below, so they must come out as 0.
  ZeroRecord(e);
  e.UserIntA = o.UserIntA;
  e.UserTextA = o.UserTextA.view();
  e.UserTextB = o.UserTextB.view();
  e.UserPassword = o.UserPassword.view();
  e.UserTextC = o.UserTextC.view();
  e.UserTextD = o.UserTextD.view();
  e.UserTextE = o.UserTextE.view();
  e.UserTextF = o.UserTextF.view();
  e.UserLongA = o.UserLongA;
  e.UserByteA = o.UserByteA;
  for (int i = 0; i < 11; ++i) e.UserTextSlots[i] = o.UserTextSlots[i].view();
  for (int i = 0; i < 99; ++i) {
    e.UserByteTableA[i] = o.UserByteTableA[i];
    e.UserIntTable[i] = o.UserIntTable[i];
    e.UserByteTableB[i] = o.UserByteTableB[i];
  }
  // The last element, at index 254, gets 255, the largest value a byte holds, so nothing wraps.
  for (int i = 0; i < 255; ++i) e.UserIndexTable[i] = static_cast<Byte>(i + 1);
  // This byte is expected twice: here, and again at index 1 of the extra bytes copied below.
  e.UserExtraCode = o.UserExtraBytes[1];
  e.UserChoice = o.UserChoice;
  e.UserLevel = o.UserLevel;
  e.UserByteB = o.UserByteB;
  e.UserByteC = o.UserByteC;
  e.UserByteD = o.UserByteD;
  e.UserByteE = o.UserByteE;
  e.UserByteF = o.UserByteF;
  e.UserIntB = o.UserIntB;
  e.UserByteG = o.UserByteG;
  e.UserIntC = o.UserIntC;
  e.UserIntD = o.UserIntD;
  e.UserLongB = o.UserLongB;
  e.UserLongC = o.UserLongC;
  e.UserByteH = o.UserByteH;
  e.UserLettersA = o.UserLettersA.view();
  e.UserLettersB = o.UserLettersB.view();
  e.UserIntE = o.UserIntE;
  e.UserLongD = o.UserLongD;
  e.UserLongE = o.UserLongE;
  e.UserLongF = o.UserLongF;
  for (int i = 0; i < 10; ++i) e.UserExtraBytes[i] = o.UserExtraBytes[i];
  return e;
}

// The bytes that the conversion packs into flag bytes.
struct UserSources {
  Byte UserSwitchA, UserSwitchB, UserSwitchD, UserSwitchE, UserSwitchF, ExtraByte1, ExtraByte2, UserSelector,
      UserDigitCode;
};

struct UserFlags {
  // Worked from the row "sources of 2": A, E and extra byte 1 give 1 + 8 + 16, and the constant
  // bit 5 makes it 57; code 10 is above 9 and ends in 0, giving 1 + 32 = 33.
  Byte UserFlagsA, UserFlagsB, UserFlagsC, UserFlagsD;
};

struct UserCase {
  const char* what;
  UserSources in;
  UserFlags out;
};

// UserFlagsA: switches A, B, D, E in bits 0..3, extra byte 1 in bit 4,
// bit 5 always; a source of 1 or 2 sets its bit, 0 or 3..255 leaves it
// clear. UserFlagsC: selector 1, 0, 3 in bits 0, 1, 4. UserFlagsD: > 9,
// > 19, then the last digit 1, 2, 3 or other in bits 2..5.
const UserCase kUserCases[] = {
    {"as RECAST1 writes it", {0, 0, 1, 0, 0, 0, 0, 0, 0}, {36, 0, 2, 32}},
    {"after USERMEND", {0, 0, 1, 0, 0, 1, 3, 1, 1}, {52, 0, 1, 4}},
    {"sources of 2", {2, 3, 0, 1, 2, 2, 2, 2, 10}, {57, 1, 0, 33}},
    {"sources of 3 and more", {255, 1, 2, 3, 3, 3, 0, 3, 13}, {38, 0, 16, 17}},
    {"selector 4, code 21", {1, 1, 1, 1, 1, 1, 1, 4, 21}, {63, 1, 0, 7}},
    {"selector 255, code 255", {0, 0, 0, 0, 0, 0, 0, 255, 255}, {32, 0, 0, 35}},
};

TEST(ConvertUserFileTest, EveryUserConvertsFieldByField) {
  testing::TempDir board;
  std::vector<UserRecord206> users;
  for (const UserCase& c : kUserCases) {
    UserRecord206 u = xbd::testing::SampleUserRecord(static_cast<unsigned>(users.size()) + 1);
    u.UserSwitchA.raw = c.in.UserSwitchA;
    u.UserSwitchB.raw = c.in.UserSwitchB;
    u.UserSwitchC.raw = 1;  // dropped by the conversion
    u.UserSwitchD.raw = c.in.UserSwitchD;
    u.UserSwitchE.raw = c.in.UserSwitchE;
    u.UserSwitchF.raw = c.in.UserSwitchF;
    u.UserExtraBytes[0] = c.in.ExtraByte1;
    u.UserExtraBytes[1] = c.in.ExtraByte2;
    u.UserExtraBytes[9] = 77;
    u.UserSelector = c.in.UserSelector;
    u.UserDigitCode = c.in.UserDigitCode;
    users.push_back(u);
  }
  users[0].UserTextE = "0123456789";  // ten characters arrive whole
  users[0].UserTextF = "abcdefghij";
  xbd::testing::WriteRecords(board / "BOARD.XBD",
                             std::vector<SystemRecord206>{xbd::testing::SampleSystemRecord(1)});
  xbd::testing::WriteRecords(board / "USER.XBD", users, Bytes(935, 0xEE));
  testing::WriteLaterStepFiles(board.path());
  Bytes old = ReadFile(board / "USER.XBD");

  testing::RunResult run = testing::RunConvert(board.path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(testing::ConvertedStepScreen("User.xbd", "User.225", 6)), std::string::npos)
      << run.out;
  Bytes converted = ReadFile(board / "USER.XBD");
  ASSERT_EQ(converted.size(), users.size() * 1920);
  for (std::size_t i = 0; i < users.size(); ++i) {
    UserRecord226 expected = CarriedFields(users[i]);
    expected.UserFlagsA = kUserCases[i].out.UserFlagsA;
    expected.UserFlagsB = kUserCases[i].out.UserFlagsB;
    expected.UserFlagsC = kUserCases[i].out.UserFlagsC;
    expected.UserFlagsD = kUserCases[i].out.UserFlagsD;
    EXPECT_TRUE(SameRecord(kUserRecord226Layout, expected, RecordAt<UserRecord226>(converted, i)))
        << kUserCases[i].what;
  }
  UserRecord226 first = RecordAt<UserRecord226>(converted, 0);
  EXPECT_EQ(first.UserTextE.view(), "0123456789");
  EXPECT_EQ(first.UserTextF.view(), "abcdefghij");
  EXPECT_EQ(first.UserExtraCode, 0);
  EXPECT_EQ(RecordAt<UserRecord226>(converted, 1).UserExtraCode, 3);
  EXPECT_EQ(ReadFile(board / "USER.225"), old);
}

}  // namespace
}  // namespace xbd::convert
