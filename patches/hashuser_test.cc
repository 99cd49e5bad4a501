#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layouts/user_record_206.h"
#include "patches/hash_password.h"
#include "testing/board_fixture.h"
#include "testing/record_bytes.h"
#include "testing/screen.h"

namespace xbd {
namespace {

using namespace xbd::testing;

const std::string kFormat = "\nFormat HASHUSER <drive\\path\\USER.XBD>\n";
const std::string kHelp =
    "\nThis program must be used if you have run versions of XBD\n"
    "prior to version 2.14.  Do NOT run it more than once!\n\n";
const std::string kCannotOpen =
    "\nCannot open userfile!\n\n"
    "Either run the program from your Main XBD directory or\n"
    "enter the program name followed by the full pathname of\n"
    "USER.XBD (example:  HASHUSER C:\\XBD\\USER.XBD).\n\n";
const std::string kQuestion = "\nDid you just make a backup copy of your user file? ";
const std::string kMakeBackup = "\nPlease make a backup of USER.XBD and then run HASHUSER again.\n\n";
const std::string kComplete =
    "\nUpgrade complete!\n\n"
    "Please do not run this program again, unless you have to restore\n"
    "a backup copy of USER.XBD dated prior to today.\n\n"
    "To avoid future confusion, COPY USER.XBD USER.214 now, which\n"
    "will give you a compatible backup user file and you can\n"
    "then DELETE HASHUSER.EXE to make sure you do not accidently\n"
    "run it again.\n\n";
const std::string kAbort =
    "\a\a\a\nUpgrade not complete!\n\n"
    "Please restore USER.XBD with your backup copy and run HASHUSER again.\n\n";

std::string Upgraded(int records) { return kQuestion + Progress(records) + kComplete; }

// A user whose password field holds `text` under the given length byte;
// the bytes after the text keep the pattern, so a missing clear shows.
UserRecord206 UserWithPassword(unsigned seed, std::string_view text, int lengthByte = -1) {
  auto user = PatternRecord<UserRecord206>(seed);
  user.UserPassword = text;
  if (lengthByte >= 0) user.UserPassword.length = static_cast<std::uint8_t>(lengthByte);
  return user;
}

// The same user with `hashed` in the password field and zeros after it.
UserRecord206 WithHashed(UserRecord206 user, std::string_view hashed) {
  std::memset(&user.UserPassword, 0, sizeof user.UserPassword);
  user.UserPassword = hashed;
  return user;
}

RunOptions Answering(const std::string& input, std::vector<std::string> args = {}) {
  RunOptions options;
  options.input = input;
  options.args = std::move(args);
  return options;
}

// Every record gets the hashed form of its own password (the values are
// worked out in hash_password_test.cc); only bytes 34..42 change. Each
// read and each write opens and closes the file: nine operations to start
// (open; open, count, close for the size; open, count, the reads up to the
// first password that is not hashed, two here, and close for the records),
// ten per record and the sync at the end.
TEST(HashUser, ReplacesEveryPasswordWithItsHashedForm) {
  TempDir dir;
  const std::vector<UserRecord206> before = {
      UserWithPassword(1, ""),   // stays empty, tail cleared
      UserWithPassword(2, "a"),  // one character: the second pass
      UserWithPassword(3, "ab"),
      UserWithPassword(4, "password"),       // eight characters
      UserWithPassword(5, "ABCDEFGH", 200),  // a length byte above 8
      UserWithPassword(6, "ABCDEFGH"),
      UserWithPassword(7, "erjaw"),
      UserWithPassword(8, "erjaw"),  // equal passwords, other bytes
      UserWithPassword(9, "\x01"),   // fewer than eight digits
  };
  const std::vector<UserRecord206> after = {
      WithHashed(before[0], ""),         WithHashed(before[1], "53110668"), WithHashed(before[2], "15320363"),
      WithHashed(before[3], "10808509"), WithHashed(before[4], "66814899"), WithHashed(before[5], "66814899"),
      WithHashed(before[6], "40891116"), WithHashed(before[7], "40891116"), WithHashed(before[8], "2844416"),
  };
  WriteFile(dir / "USER.XBD", ToBytes(before));
  RunOptions options = Answering("y\n");
  options.env = {{"XBD_COUNT_OPERATIONS", dir / "operations"}};

  RunResult result = testing::Run("xbd-hashuser", dir.path(), options);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, Upgraded(9));
  Bytes file = ReadFile(dir / "USER.XBD");
  ASSERT_EQ(file.size(), before.size() * sizeof(UserRecord206));
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_TRUE(SameRecord(kUserRecord206Layout, after[i], RecordAt<UserRecord206>(file, i)))
        << "record " << i;
  EXPECT_EQ(ReadText(dir / "operations"), std::to_string(9 + 10 * 9 + 1) + "\n");
}

struct RunCase {
  const char* name;
  const char* userFile;  // where the one-user file lies, or nullptr
  bool readOnly;
  std::vector<std::string> args;
  std::string input;
  std::string screen;
  bool upgraded;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// The arguments, the openings and the answers. Drive C is the test's
// directory, so C:\XBD\USER.XBD is XBD/USER.XBD in it.
const RunCase kRunCases[] = {
    {"NoArgumentNoFile", nullptr, false, {}, "y\n", kFormat, false},
    {"NoArgumentReadOnly", "USER.XBD", true, {}, "y\n", kFormat, false},
    {"HelpAlone", "USER.XBD", false, {"/?"}, "y\n", kHelp, false},
    {"HelpInAPath", "XBD/USER.XBD", false, {"C:\\XBD\\?"}, "y\n", kHelp, false},
    {"HelpAsAnOption", "USER.XBD", false, {"-?"}, "y\n", kHelp, false},
    {"MissingPath", "USER.XBD", false, {"C:\\XBD\\USER.XBD"}, "y\n", kCannotOpen, false},
    {"ReadOnlyPath", "XBD/USER.XBD", true, {"C:\\XBD\\USER.XBD"}, "y\n", kCannotOpen, false},
    {"PathThatExists", "XBD/USER.XBD", false, {"C:\\XBD\\USER.XBD"}, "y\n", Upgraded(1), true},
    {"RelativePath", "XBD/User.xbd", false, {"xbd\\user.xbd"}, "y\n", Upgraded(1), true},
    // A leading slash is a path on drive C, as it is on DOS, not an option.
    {"PathWithLeadingSlash", "XBD/USER.XBD", false, {"/XBD/USER.XBD"}, "y\n", Upgraded(1), true},
    {"AnswerYes", "USER.XBD", false, {}, "Yes\n", Upgraded(1), true},
    {"AnswerCapitalY", "USER.XBD", false, {}, "Y\n", Upgraded(1), true},
    {"AnswerNo", "USER.XBD", false, {}, "n\n", kQuestion + kMakeBackup, false},
    {"AnswerEmpty", "USER.XBD", false, {}, "\n", kQuestion + kMakeBackup, false},
    {"AnswerLeadingBlank", "USER.XBD", false, {}, " y\n", kQuestion + kMakeBackup, false},
    {"EndOfInput", "USER.XBD", false, {}, "", kQuestion + kMakeBackup, false},
};

class HashUserRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(HashUserRuns, ScreenAndFile) {
  const RunCase& c = GetParam();
  TempDir dir;
  MakeDirectory(dir / "XBD");
  const UserRecord206 user = UserWithPassword(11, "a");
  if (c.userFile) {
    WriteFile(dir / c.userFile, ToBytes(user));
    if (c.readOnly) SetReadOnly(dir / c.userFile, true);
  }
  RunOptions options = Answering(c.input, c.args);
  options.env = {{"XBD_DRIVE_C", dir.path()}};
  options.errorApart = true;

  RunResult result = testing::Run("xbd-hashuser", dir.path(), options);
  // Only the upgrade and the help end with 0; every other ending stops
  // without doing the job.
  EXPECT_EQ(result.status, c.upgraded || c.screen == kHelp ? 0 : 1);
  EXPECT_EQ(result.out, c.screen);
  // The screen hides why a file that is there did not open; standard error
  // tells it, of nothing else.
  const std::string named = c.args.empty() ? "USER.XBD" : c.args[0];
  EXPECT_EQ(result.err, c.readOnly ? "xbd-hashuser: " + named + ": is read-only\n" : "");
  if (c.userFile) {
    const UserRecord206 expected = c.upgraded ? WithHashed(user, "53110668") : user;
    EXPECT_EQ(ReadFile(dir / c.userFile), ToBytes(expected));
  } else {
    EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"XBD"});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HashUserRuns, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file whose every non-empty password is made of digits, as HASHUSER
// leaves it, is taken for one that has been through HASHUSER: the program
// asks before its backup question, and only a yes goes on. A single other
// password, or none at all, runs as ever, without the question.
struct HashedCase {
  const char* name;
  std::vector<std::string> passwords;
  bool copyBeside;  // a USER.214 next to the user file
  std::string input;
  std::string screen;
  int status;
  bool hashed;
};

void PrintTo(const HashedCase& c, std::ostream* os) { *os << c.name; }

std::string HashedNotice(const std::string& userFile, const std::string& copy = "") {
  std::string notice = "\nEvery password in " + userFile +
                       " is made of digits only, as HASHUSER leaves them:\n"
                       "HASHUSER has most likely run on this file already, and passwords hashed\n"
                       "twice let no user log in.\n";
  if (!copy.empty()) notice += copy + " lies beside it: the copy that HASHUSER asks for after a run.\n";
  return notice + "Hash the passwords again? ";
}

const std::string kNothingChanged = "\nNothing was changed.\n\n";
const std::vector<std::string> kHashedPasswords = {"53110668", "", "2844416"};

const HashedCase kHashedCases[] = {
    {"AnsweredYes", kHashedPasswords, false, "y\ny\n",
     HashedNotice("C:\\XBD\\USER.XBD") + kQuestion.substr(1) + Progress(3) + kComplete, 0, true},
    {"AnsweredNo", kHashedPasswords, false, "n\ny\n", HashedNotice("C:\\XBD\\USER.XBD") + kNothingChanged, 1,
     false},
    {"EndOfInput", kHashedPasswords, false, "", HashedNotice("C:\\XBD\\USER.XBD") + kNothingChanged, 1,
     false},
    {"NamesTheCopyBeside", kHashedPasswords, true, "\n",
     HashedNotice("C:\\XBD\\USER.XBD", "C:\\XBD\\USER.214") + kNothingChanged, 1, false},
    {"OnePlainPassword", {"53110668", "erjaw"}, true, "y\n", Upgraded(2), 0, true},
    {"NoPasswordAtAll", {"", ""}, false, "y\n", Upgraded(2), 0, true},
};

class HashUserHashedFiles : public ::testing::TestWithParam<HashedCase> {};

TEST_P(HashUserHashedFiles, AsksBeforeHashingAgain) {
  const HashedCase& c = GetParam();
  TempDir dir;
  MakeDirectory(dir / "XBD");
  std::vector<UserRecord206> before, after;
  for (std::size_t i = 0; i < c.passwords.size(); ++i) {
    before.push_back(UserWithPassword(40 + static_cast<unsigned>(i), c.passwords[i]));
    after.push_back(WithHashed(before.back(), HashPassword(c.passwords[i])));
  }
  WriteFile(dir / "XBD/USER.XBD", ToBytes(before));
  if (c.copyBeside) WriteFile(dir / "XBD/USER.214", ToBytes(before));
  RunOptions options = Answering(c.input, {"C:\\XBD\\USER.XBD"});
  options.env = {{"XBD_DRIVE_C", dir.path()}};

  RunResult result = testing::Run("xbd-hashuser", dir.path(), options);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.out, c.screen);
  EXPECT_EQ(ReadFile(dir / "XBD/USER.XBD"), ToBytes(c.hashed ? after : before));
  if (c.copyBeside) {
    EXPECT_EQ(ReadFile(dir / "XBD/USER.214"), ToBytes(before));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HashUserHashedFiles, ::testing::ValuesIn(kHashedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* name;
  Bytes before;
  Bytes after;
  std::string screen;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

std::vector<SizeCase> SizeCases() {
  const UserRecord206 user = UserWithPassword(12, "ab");
  Bytes one = ToBytes(user), hashed = ToBytes(WithHashed(user, "15320363"));
  Bytes short935(one.begin(), one.end() - 1);
  one.push_back(0xC3);
  hashed.push_back(0xC3);
  return {
      {"Empty", {}, {}, Upgraded(0)},  // the question still comes first
      {"ShortOfOneRecord", short935, short935, Upgraded(0)},
      {"TrailingByteUntouched", one, hashed, Upgraded(1)},
  };
}

class HashUserSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(HashUserSizes, HashesWholeRecordsOnly) {
  const SizeCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / "USER.XBD", c.before);
  RunResult result = testing::Run("xbd-hashuser", dir.path(), Answering("y\n"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, c.screen);
  EXPECT_EQ(ReadFile(dir / "USER.XBD"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HashUserSizes, ::testing::ValuesIn(SizeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
  const char* name;
  int operation;  // the file operation that fails, counted from 1
  int code;
  std::string screen;  // with the location of a failure report masked
  int status;
  int recordsHashed;  // of the two
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// File operations of a run over two records: 1 open; 2 open, 3 count,
// 4 close (the size, for the layout); 5 open, 6 count, 7 read (record 0's
// password is not hashed: no further one), 8 close (the survey of the
// records); then per record a read (open, count, seek, read, close) and a
// write (open, count, seek, write, close): record 0 is 9 to 18, record 1
// is 19 to 28. Failed openings, seeks, reads and writes abort
// the upgrade; counts and closes are checked. A size that cannot be taken
// is no other layout: the run goes on.
const FaultCase kFaultCases[] = {
    {"SizeCannotOpen", 2, 5, Upgraded(2), 0, 2},
    {"SizeCountFails", 3, 103, "\nRuntime error 103 at XXXX:XXXX.\n", 103, 0},
    // The file vanished after the first opening: nothing was done, so the
    // run must not claim "Upgrade complete!".
    {"CountingCannotOpen", 5, 2, kQuestion + kAbort, 1, 0},
    {"CountFails", 6, 103, "\nRuntime error 103 at XXXX:XXXX.\n", 103, 0},
    {"SurveyReadFails", 7, 100, "\nRuntime error 100 at XXXX:XXXX.\n", 100, 0},
    {"FirstReadCannotOpen", 9, 2, kQuestion + kAbort, 1, 0},
    {"SecondReadCannotOpen", 19, 5, kQuestion + "\r1" + kAbort, 1, 1},
    {"ReadFails", 22, 100, kQuestion + "\r1" + kAbort, 1, 1},
    {"CloseAfterReadFails", 23, 103, kQuestion + "\r1Runtime error 103 at XXXX:XXXX.\n", 103, 1},
    {"WriteCannotOpen", 24, 5, kQuestion + "\r1" + kAbort, 1, 1},
    {"WriteSeekFails", 26, 103, kQuestion + "\r1" + kAbort, 1, 1},
    {"WriteFails", 27, 101, kQuestion + "\r1" + kAbort, 1, 1},
    {"CloseAfterWriteFails", 28, 103, kQuestion + "\r1Runtime error 103 at XXXX:XXXX.\n", 103, 2},
};

class HashUserFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HashUserFaults, AbortOrFailureReportKeepsRecordsDoneSoFar) {
  const FaultCase& c = GetParam();
  TempDir dir;
  const std::vector<UserRecord206> before = {UserWithPassword(21, "a"), UserWithPassword(22, "ab")};
  const std::vector<UserRecord206> hashed = {WithHashed(before[0], "53110668"),
                                             WithHashed(before[1], "15320363")};
  WriteFile(dir / "USER.XBD", ToBytes(before));
  RunOptions options = FailingAt(c.operation, c.code);
  options.input = "y\n";

  RunResult result = testing::Run("xbd-hashuser", dir.path(), options);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(MaskedLocation(result.out), c.screen);
  Bytes file = ReadFile(dir / "USER.XBD");
  ASSERT_EQ(file.size(), 2 * sizeof(UserRecord206));
  for (int i = 0; i < 2; ++i) {
    const UserRecord206& expected = i < c.recordsHashed ? hashed[i] : before[i];
    EXPECT_TRUE(SameRecord(kUserRecord206Layout, expected, RecordAt<UserRecord206>(file, i)))
        << "record " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, HashUserFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A user file of `records` records, sparse after the first one.
void WriteLargeUserFile(const std::string& path, const UserRecord206& first, long records) {
  WriteFile(path, ToBytes(first));
  ASSERT_EQ(::truncate(path.c_str(), records * static_cast<long>(sizeof(UserRecord206))), 0);
}

Bytes FirstRecordOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Bytes bytes(sizeof(UserRecord206));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Record counts are 16-bit: the count of a file of 32768 records does not
// fit, and with 32767 records the first write's limit (count + 1) does not.
// Either stops the run with code 201 before anything is written.
TEST(HashUser, RecordCountsBeyondSixteenBitsStopWithRangeError) {
  struct {
    long records;
    std::string screen;
  } cases[] = {
      {32767, kQuestion + "Runtime error 201 at XXXX:XXXX.\n"},
      {32768, "\nRuntime error 201 at XXXX:XXXX.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records);
    TempDir dir;
    const UserRecord206 first = UserWithPassword(31, "a");
    WriteLargeUserFile(dir / "USER.XBD", first, c.records);
    RunResult result = testing::Run("xbd-hashuser", dir.path(), Answering("y\n"));
    EXPECT_EQ(result.status, 201);
    EXPECT_EQ(MaskedLocation(result.out), c.screen);
    EXPECT_EQ(std::filesystem::file_size(dir / "USER.XBD"),
              static_cast<std::uintmax_t>(c.records) * sizeof(UserRecord206));
    EXPECT_EQ(FirstRecordOf(dir / "USER.XBD"), ToBytes(first));
  }
}

// --hash shows the stored form of one password and nothing else (the
// values as worked out in hash_password_test.cc), beside a user file that
// it leaves alone; a longer text is hashed as the record would hold it,
// its first 8 characters.
TEST(HashUser, HashShowsTheStoredFormOfOnePasswordAndTouchesNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int status;
  };
  const Case cases[] = {
      {{"--hash", "password"}, "10808509\n", 0},
      {{"--hash", "erjaw"}, "40891116\n", 0},
      {{"--hash", "passwordAndMore"}, "10808509\n", 0},
      {{"--hash", ""}, "\n", 0},
      {{"--hash"},
       "xbd-hashuser: --hash needs the password to hash after it. Nothing was changed.\n"
       "Usage: xbd-hashuser [--dry-run] [PATH] | --hash TEXT\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(no text)");
    TempDir dir;
    const Bytes users = ToBytes(std::vector<UserRecord206>{UserWithPassword(1, "secret")});
    WriteFile(dir / "USER.XBD", users);
    RunResult run = xbd::testing::Run("xbd-hashuser", dir.path(), Answering("y\n", c.args));
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(ReadFile(dir / "USER.XBD"), users);
    EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"USER.XBD"});
  }
}

}  // namespace
}  // namespace xbd
