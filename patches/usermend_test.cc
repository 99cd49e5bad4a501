#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/user_record_206.h"
#include "testing/board_fixture.h"
#include "testing/record_bytes.h"
#include "testing/screen.h"

namespace xbd {
namespace {

using namespace xbd::testing;

const std::string kNotFound = "\n\n\a\aUSER.XBD not found!  Run from \\XBD directory.\n";
std::string DoneAfter(int records) { return "\n" + Progress(records) + "\n\aDone.\n"; }

UserRecord206 UserWith(unsigned seed, std::uint8_t switchC, std::uint8_t extraFill) {
  auto user = PatternRecord<UserRecord206>(seed);
  user.UserSwitchC.raw = switchC;
  for (Byte& b : user.UserExtraBytes) b = extraFill;
  return user;
}

// The same user with the ten extra bytes as USERMEND leaves them.
UserRecord206 Mended(UserRecord206 user, std::uint8_t element2) {
  const std::uint8_t fixed[10] = {1, element2, 0, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(user.UserExtraBytes, fixed, sizeof fixed);
  return user;
}

// UserSwitchC 0 gives 2, any true value (1 or 255) gives 3, whatever the
// table held before; nothing else in any record moves, and a second run
// changes nothing.
TEST(UserMend, SetsExtraBytesFromUserSwitchCAndIsIdempotent) {
  TempDir dir;
  const std::vector<UserRecord206> before = {UserWith(1, 0, 255), UserWith(2, 1, 255), UserWith(3, 255, 0),
                                             UserWith(4, 0, 7)};
  const std::vector<UserRecord206> after = {Mended(before[0], 2), Mended(before[1], 3), Mended(before[2], 3),
                                            Mended(before[3], 2)};
  WriteFile(dir / "USER.XBD", ToBytes(before));

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    RunResult result = testing::Run("xbd-usermend", dir.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, DoneAfter(4));
    Bytes file = ReadFile(dir / "USER.XBD");
    ASSERT_EQ(file.size(), 4 * sizeof(UserRecord206));
    for (std::size_t i = 0; i < after.size(); ++i)
      EXPECT_TRUE(SameRecord(kUserRecord206Layout, after[i], RecordAt<UserRecord206>(file, i)))
          << "record " << i;
  }
}

struct FileCase {
  const char* name;
  const char* hostName;  // as the file is spelt on disk
  Bytes before;
  Bytes after;
  std::string screen;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Sizes around one record, and the name spelt in another case.
std::vector<FileCase> FileCases() {
  auto user = UserWith(9, 1, 255);
  Bytes one = ToBytes(user);
  Bytes mended = ToBytes(Mended(user, 3));
  Bytes oneAndAByte = one, mendedAndAByte = mended;
  oneAndAByte.push_back(0xA5);
  mendedAndAByte.push_back(0xA5);
  Bytes short935(one.begin(), one.end() - 1);
  return {
      {"Empty", "USER.XBD", {}, {}, DoneAfter(0)},
      {"ShortOfOneRecord", "USER.XBD", short935, short935, DoneAfter(0)},
      {"TrailingByteUntouched", "USER.XBD", oneAndAByte, mendedAndAByte, DoneAfter(1)},
      {"NameInMixedCase", "User.xbd", one, mended, DoneAfter(1)},
  };
}

class UserMendFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(UserMendFiles, RepairsWholeRecordsOnly) {
  const FileCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / c.hostName, c.before);
  RunResult result = testing::Run("xbd-usermend", dir.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, c.screen);
  EXPECT_EQ(ReadFile(dir / c.hostName), c.after);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UserMendFiles, ::testing::ValuesIn(FileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened for writing is "not found" too, and stays
// as it was.
TEST(UserMend, MissingOrReadOnlyFileShowsNotFoundLines) {
  {
    TempDir dir;
    RunResult result = testing::Run("xbd-usermend", dir.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kNotFound);
    EXPECT_FALSE(Exists(dir / "USER.XBD"));
  }
  {
    TempDir dir;
    Bytes before = ToBytes(UserWith(5, 1, 255));
    WriteFile(dir / "USER.XBD", before);
    SetReadOnly(dir / "USER.XBD", true);
    RunOptions options;
    options.errorApart = true;
    RunResult result = testing::Run("xbd-usermend", dir.path(), options);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kNotFound);
    EXPECT_EQ(result.err, "xbd-usermend: USER.XBD: is read-only\n");
    EXPECT_EQ(ReadFile(dir / "USER.XBD"), before);
  }
}

// A failed write stops the run with the failure report; the record before
// it stays repaired and the failed one unchanged. File operations of a
// run: open, count, then seek, read, seek, write per record.
TEST(UserMend, FailedWriteStopsWithFailureReportKeepingEarlierRecords) {
  TempDir dir;
  const std::vector<UserRecord206> before = {UserWith(1, 0, 255), UserWith(2, 1, 255)};
  WriteFile(dir / "USER.XBD", ToBytes(before));
  RunResult result = testing::Run("xbd-usermend", dir.path(), FailingAt(10, 101));
  EXPECT_EQ(result.status, 101);
  EXPECT_EQ(MaskedLocation(result.out), "\n\r1Runtime error 101 at XXXX:XXXX.\n");
  Bytes file = ReadFile(dir / "USER.XBD");
  EXPECT_TRUE(SameRecord(kUserRecord206Layout, Mended(before[0], 2), RecordAt<UserRecord206>(file, 0)));
  EXPECT_TRUE(SameRecord(kUserRecord206Layout, before[1], RecordAt<UserRecord206>(file, 1)));
}

}  // namespace
}  // namespace xbd
