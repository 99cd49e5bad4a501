// The text form of xbd-inspect on small files built here: how each kind of
// value shows, which records and layout it takes, and what it says when it
// cannot tell the layout or read the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/system_record_206.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"
#include "testing/board_fixture.h"
#include "testing/sample_records.h"

namespace xbd::inspect {
namespace {

using testing::Bytes;
using testing::RunResult;
using testing::TempDir;

// Runs the program on names relative to the test's directory. The result's out carries the error
// stream's messages as well, which the tests below rely on.
RunResult Inspect(const TempDir& dir, std::vector<std::string> args) {
  return testing::Run("xbd-inspect", dir.path(), testing::WithArgs(std::move(args)));
}

// The output's line for the value at this path ("UserTextA"), without its
// offset; empty when there is none.
std::string LineOf(const std::string& out, const std::string& path, std::size_t offset) {
  // A value's line is its offset right-aligned in 6 columns, two spaces, then the path. Offset 18
  // must therefore stand as four spaces and "18" before the match. The spaces around the path keep
  // it from matching part of a longer one. Offsets may have at most 6 digits, or the padding count
  // would wrap around.
  for (const std::string& line : testing::SplitLines(out, "\n")) {
    const std::size_t at = line.find("  " + path + " ");
    if (at != std::string::npos &&
        line.substr(0, at) == std::string(6 - std::to_string(offset).size(), ' ') + std::to_string(offset))
      return line.substr(at + 2);
  }
  return "";
}

// Values start in column 24 after the path; a path of 24 characters or more still gets one space.
std::string Padded(const std::string& path) {
  return path + std::string(path.size() < 24 ? 24 - path.size() : 1, ' ');
}

TEST(InspectText, ShowsEachKindOfValue) {
  UserRecord206 user = testing::SampleRecord<UserRecord206>(kUserRecord206Layout, 5);
  user.UserTextA = "\x82t\x82";  // the tail keeps the pattern: bytes beyond the length
  // Clears the sample pattern first, so that no bytes beyond the length are left and the expected
  // line has no "beyond" part.
  std::memset(user.UserTextB.chars, 0, sizeof user.UserTextB.chars);
  user.UserTextB = "BELL\x07";
  user.UserSwitchA.raw = 2;
  user.UserSwitchB.raw = 0;
  user.UserIntA = -7;
  user.UserLongA = 123456789;
  user.UserTextSlots[0] = "FIRST SLOT";
  user.UserIntTable[0] = -300;
  user.UserTextC = std::string(20, 'Q');
  // Must follow the assignment of the text, which sets the length itself.
  user.UserTextC.length = 200;  // over its capacity of 20
  TempDir dir;
  // Two equal records, of which the second is shown: the offsets expected below count from the
  // start of the record, so UserTextA is at 2 and not at 938.
  testing::WriteFile(dir / "USER.225", testing::ToBytes(std::vector{user, user}));
  const RunResult run = Inspect(dir, {"USER.225", "--record", "1"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(testing::SplitLines(run.out, "\n").at(0),
            "USER.225: UserRecord206 (2.06 to 2.25), 936 bytes a record, 2 records");
  EXPECT_EQ(run.out.find("Record 0"), std::string::npos);

  // Builds the expected dump of the 12 characters between the length, 3, and the capacity, 15. The
  // cast to unsigned char keeps bytes from 0x80 up at two digits; a negative char would print
  // eight and be cut short by the 4-byte buffer.
  std::string tail;
  for (std::size_t k = 3; k < 15; ++k) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(user.UserTextA.chars[k]));
    tail += hex;
  }
  EXPECT_EQ(LineOf(run.out, "UserTextA", 2),
            Padded("UserTextA") + "\"\xC3\xA9t\xC3\xA9\" (length 3), beyond:" + tail);
  EXPECT_EQ(LineOf(run.out, "UserTextB", 18), Padded("UserTextB") + "\"BELL\\x07\" (length 5)");
  EXPECT_EQ(LineOf(run.out, "UserTextC", 43), Padded("UserTextC") + "\"" + std::string(20, 'Q') +
                                                  "\" (length byte 200, over the capacity of 20)");
  EXPECT_EQ(LineOf(run.out, "UserSwitchA", 833), Padded("UserSwitchA") + "true (byte 2)");
  // The raw byte is expected next to the truth value, so a switch holding 2 can be told from one
  // holding 1.
  EXPECT_EQ(LineOf(run.out, "UserSwitchB", 834), Padded("UserSwitchB") + "false (byte 0)");
  EXPECT_EQ(LineOf(run.out, "UserIntA", 0), Padded("UserIntA") + "-7");
  EXPECT_EQ(LineOf(run.out, "UserLongA", 91), Padded("UserLongA") + "123456789");
  // The name slots count from 0, the tables from 1.
  EXPECT_EQ(LineOf(run.out, "UserTextSlots[0]", 96).substr(0, 24 + 24),
            Padded("UserTextSlots[0]") + "\"FIRST SLOT\" (length 10)");
  EXPECT_EQ(LineOf(run.out, "UserIntTable[1]", 536), Padded("UserIntTable[1]") + "-300");
  // The last byte of the 936-byte record: element 9 in memory, shown as 10.
  EXPECT_EQ(LineOf(run.out, "UserExtraBytes[10]", 935),
            Padded("UserExtraBytes[10]") + std::to_string(user.UserExtraBytes[9]));
  // Offset 534 is where an element 0 would sit, two bytes before element 1, so a table wrongly
  // counted from 0 would be caught here.
  EXPECT_EQ(LineOf(run.out, "UserIntTable[0]", 534), "");
}

TEST(InspectText, ShowsFlagBytesBitByBitAndNestedRecordsFieldByField) {
  UserRecord226 user = testing::SampleRecord<UserRecord226>(kUserRecord226Layout, 6);
  user.UserFlagsA = 0x24;
  user.UserFlagsB = 0;
  // The same value as UserFlagsA, to show that bits are spelled out by the field's kind and not by
  // its value.
  user.UserChoice = 0x24;  // a byte like any other
  SystemRecord206 system = testing::SampleRecord<SystemRecord206>(kSystemRecord206Layout, 6);
  // Index 1 in memory is block 2 in the output, as the paths below expect.
  system.TwinBlocks[1].TwinTextB = "ATDT";
  system.TwinBlocks[1].TwinByteC = 9;
  TempDir dir;
  testing::WriteFile(dir / "USER.XBD", testing::ToBytes(user));
  testing::WriteFile(dir / "BOARD.225", testing::ToBytes(system));
  const RunResult users = Inspect(dir, {"USER.XBD"});
  ASSERT_EQ(users.status, 0) << users.out;
  // 0x24 is 36, or 32 + 4, so bits 5 and 2 are set. The bits are written from 7 down to 0, but the
  // set ones are listed upwards.
  EXPECT_EQ(LineOf(users.out, "UserFlagsA", 1722),
            Padded("UserFlagsA") + "36 = bits 7..0 00100100 (set: 2 5)");
  EXPECT_EQ(LineOf(users.out, "UserFlagsB", 1723),
            Padded("UserFlagsB") + "0 = bits 7..0 00000000 (none set)");
  EXPECT_EQ(LineOf(users.out, "UserChoice", 1726), Padded("UserChoice") + "36");
  const RunResult board = Inspect(dir, {"BOARD.225"});
  ASSERT_EQ(board.status, 0) << board.out;
  EXPECT_EQ(LineOf(board.out, "TwinBlocks[2].TwinByteC", 270), Padded("TwinBlocks[2].TwinByteC") + "9");
  // Compares only the 24 columns of the path and the 17 characters of the quoted text with its
  // length; what follows is the sample pattern beyond the length, which does not matter here.
  EXPECT_EQ(LineOf(board.out, "TwinBlocks[2].TwinTextB", 298).substr(0, 24 + 17),
            Padded("TwinBlocks[2].TwinTextB") + "\"ATDT\" (length 4)");
}

TEST(InspectText, ShowsTheWholeRecordsOfAFileThatEndsInPartOfOne) {
  TempDir dir;
  Bytes bytes = testing::ToBytes(std::vector{testing::SampleRecord<UserRecord206>(kUserRecord206Layout, 1),
                                             testing::SampleRecord<UserRecord206>(kUserRecord206Layout, 2)});
  // Makes the file 1882 bytes long: two records of 936 and 10 bytes that belong to no record.
  bytes.resize(bytes.size() + 10, 0x55);
  testing::WriteFile(dir / "USER.225", bytes);
  const RunResult run = Inspect(dir, {"USER.225"});
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = testing::SplitLines(run.out, "\n");
  EXPECT_EQ(lines.at(0), "USER.225: UserRecord206 (2.06 to 2.25), 936 bytes a record, 2 records");
  EXPECT_NE(run.out.find("\nRecord 0\n"), std::string::npos);
  EXPECT_NE(run.out.find("\nRecord 1\n"), std::string::npos);
  EXPECT_EQ(run.out.find("\nRecord 2\n"), std::string::npos);
  EXPECT_EQ(lines.back(), "USER.225: 10 bytes left over after the last whole record");
  // --json keeps its output one JSON value and says it on standard error.
  const RunResult json = Inspect(dir, {"USER.225", "--json", "--records", "1-5"});
  // The range 1-5 reaches past the last record, 1, and is cut to it; this is no error, because its
  // first record exists.
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out.find("{\"record\": 0,"), std::string::npos);
  EXPECT_NE(json.out.find("{\"record\": 1,"), std::string::npos);
  EXPECT_NE(json.out.find("USER.225: 10 bytes left over after the last whole record\n"), std::string::npos);
}

// The layout from the file's name and size, or from --layout; and what the
// program says when neither tells it.
TEST(InspectText, TakesTheLayoutFromNameAndSizeOrAsksForIt) {
  // Covers each way to a layout and each way to fail. A size need not be a multiple when the name
  // settles the matter: USER.225 with 1000 bytes is one record of 936 and 64 bytes over. A layout
  // named by option is taken whatever the size, even if no whole record fits, and the status is
  // still 0.
  const struct {
    const char* name;
    std::size_t size;
    std::vector<std::string> options;
    int status;
    const char* says;  // the first line of the output
  } cases[] = {
      {"USER.XBD", 2 * 1920, {}, 0, "USER.XBD: UserRecord226 (2.26), 1920 bytes a record, 2 records"},
      {"user.xbd", 919, {}, 0, "user.xbd: UserRecordPre206 (pre-2.06), 919 bytes a record, 1 record"},
      {"USER.225", 1000, {}, 0, "USER.225: UserRecord206 (2.06 to 2.25), 936 bytes a record, 1 record"},
      {"USER.XBD",
       1000,
       {"--layout", "UserRecord226"},
       0,
       "USER.XBD: UserRecord226 (2.26), 1920 bytes a record, 0 records"},
      {"NOTES.TXT",
       343,
       {"--layout", "PrimaryIndexRecord"},
       0,
       "NOTES.TXT: PrimaryIndexRecord (any version), 343 bytes a record, 1 record"},
      {"USER.XBD",
       1000,
       {},
       2,
       "xbd-inspect: USER.XBD: its size (1000 bytes) fits none of UserRecordPre206 (919 bytes), "
       "UserRecord206 "
       "(936 bytes), UserRecord226 (1920 bytes); choose one with --layout NAME"},
      {"USER.XBD",
       0,
       {},
       2,
       "xbd-inspect: USER.XBD: an empty file may hold UserRecordPre206 (919 bytes), UserRecord206 (936 "
       "bytes), "
       "UserRecord226 (1920 bytes); choose one with --layout NAME"},
      // 122 × 205: transfer file entries of either version.
      {"GAMES.XBD",
       122 * 205,
       {},
       2,
       "xbd-inspect: GAMES.XBD: its size (25010 bytes) fits more than one of FileEntryRecord225 (122 bytes), "
       "FileEntryRecord226 (205 bytes), DoorRecord225 (212 bytes), DoorRecord226 (256 bytes); choose one "
       "with "
       "--layout NAME"},
      {"NOTES.TXT",
       343,
       {},
       2,
       "xbd-inspect: NOTES.TXT: its name tells no layout; choose one with --layout NAME"},
      {"USER.XBD", 1920, {"--layout", "UserRecord999"}, 2, "xbd-inspect: there is no layout UserRecord999"},
  };
  for (const auto& c : cases) {
    // A fresh directory for each case, so that no file from an earlier one is there.
    TempDir dir;
    testing::WriteFile(dir / c.name, Bytes(c.size, 0));
    std::vector<std::string> args{c.name};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunResult run = Inspect(dir, args);
    EXPECT_EQ(run.status, c.status) << c.name << " " << c.size << "\n" << run.out;
    const std::string first = testing::SplitLines(run.out, "\n").at(0);
    // Compares only as much as the case spells out, since some messages go on with the list of all
    // layouts.
    EXPECT_EQ(first.substr(0, std::string(c.says).size()), c.says) << c.name << " " << c.size;
  }
}

TEST(InspectText, SaysWhatIsWrongWithTheFileOrTheCommandLine) {
  TempDir dir;
  testing::WriteFile(dir / "USER.225", Bytes(2 * 936, 0));
  // A directory under a name that looks like a file's, for the "not a file" case.
  testing::MakeDirectory(dir / "MSG.XBD");
  // Status 1 is for a file or record that is not there, 2 for a command line that cannot be used.
  // Values starting with a dash, such as "-1-3", must still be taken as the value of --records and
  // not as an option.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"GONE.XBD"}, 1, "xbd-inspect: GONE.XBD: no such file"},
      {{"MSG.XBD"}, 1, "xbd-inspect: MSG.XBD: not a file"},
      {{"USER.225", "--record", "2"}, 1, "xbd-inspect: USER.225: there is no record 2 (records 0 to 1)"},
      {{"USER.225", "--records", "5-9"}, 1, "xbd-inspect: USER.225: there is no record 5 (records 0 to 1)"},
      {{}, 2, "xbd-inspect: one file, please"},
      {{"USER.225", "--record", "x"}, 2, "xbd-inspect: --record takes a record number, not \"x\""},
      {{"USER.225", "--records", "3-1"}, 2, "xbd-inspect: --records takes A-B with A <= B, not \"3-1\""},
      // A range that is no pair of numbers is refused as such, and so is a
      // number past the largest.
      {{"USER.225", "--records", "x-3"},
       2,
       "xbd-inspect: --records takes A-B, two record numbers, not \"x-3\""},
      {{"USER.225", "--records", "5"}, 2, "xbd-inspect: --records takes A-B, two record numbers, not \"5\""},
      {{"USER.225", "--records", "1-+3"},
       2,
       "xbd-inspect: --records takes A-B, two record numbers, not \"1-+3\""},
      {{"USER.225", "--records", "-1-3"},
       2,
       "xbd-inspect: --records takes A-B, two record numbers, not \"-1-3\""},
      {{"USER.225", "--records", "0-18446744073709551616"},
       2,
       "xbd-inspect: --records takes record numbers up to 18446744073709551615, not "
       "\"0-18446744073709551616\""},

      {{"USER.225", "--record"}, 2, "xbd-inspect: --record needs a value"},
      {{"USER.225", "--changed-only"}, 2, "xbd-inspect: --changed-only goes with --diff"},
      {{"USER.225", "--frobnicate"}, 2, "xbd-inspect: unknown option --frobnicate"},
      {{"--diff", "USER.225"}, 2, "xbd-inspect: --diff compares two files, OLD and NEW"},
      {{"--diff", "USER.225", "USER.225", "--layout", "UserRecord206"},
       2,
       "xbd-inspect: with --diff, --layout takes OLD,NEW (either may be left empty)"},
  };
  for (const auto& c : cases) {
    const RunResult run = Inspect(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.says << "\n" << run.out;
    const std::vector<std::string> lines = testing::SplitLines(run.out, "\n");
    EXPECT_EQ(lines.at(0), c.says);
    // In these cases status 2 comes from the command line, and the usage must follow the message
    // on the second line. The 19 characters compared are "Usage: xbd-inspect " with its last
    // space.
    if (c.status == 2) {
      EXPECT_EQ(lines.at(1).substr(0, 19), "Usage: xbd-inspect ") << c.says;
    }
  }
}

// Any A <= B is a range: the records of it that the file holds are shown,
// up to the largest number there is.
TEST(InspectText, ShowsWhatExistsOfAnyRange) {
  TempDir dir;
  testing::WriteFile(dir / "USER.225", Bytes(3 * 936, 0));
  // Numbers count by value, not by their digits: the last case has 28 digits for a 3, gives the
  // range 2 to 3 and is cut to record 2. The second case starts past the end, so nothing is shown
  // and the status is 1.
  const struct {
    const char* range;
    std::vector<int> shown;
  } cases[] = {
      {"1-18446744073709551615", {1, 2}},
      {"18446744073709551615-18446744073709551615", {}},  // no record 18446744073709551615
      {"0-5", {0, 1, 2}},
      {"2-2", {2}},
      {"002-0000000000000000000000000003", {2}},
  };
  for (const auto& c : cases) {
    const RunResult run = Inspect(dir, {"USER.225", "--records", c.range});
    // Gathers the numbers from the heading lines; 7 is the length of "Record ".
    std::vector<int> shown;
    for (const std::string& line : testing::SplitLines(run.out, "\n"))
      if (line.rfind("Record ", 0) == 0) shown.push_back(std::stoi(line.substr(7)));
    EXPECT_EQ(shown, c.shown) << c.range << "\n" << run.out;
    EXPECT_EQ(run.status, c.shown.empty() ? 1 : 0) << c.range;
  }
  const RunResult past = Inspect(dir, {"USER.225", "--records", "18446744073709551615-18446744073709551615"});
  EXPECT_EQ(past.out, "xbd-inspect: USER.225: there is no record 18446744073709551615 (records 0 to 2)\n");
}

// A message text is no file of records: 128-byte blocks, each shown line
// by line as the text's line ends cut it.
TEST(InspectText, ShowsAMessageTextAsNumberedBlocksOfText) {
  // Holds the line ends and the characters that need care. A return with a line feed is one end,
  // so the second line starts at 8; a lone return is one too, so the third starts at 16. Bytes
  // 0x82, 0xE9, 0xAF and 0xB0 are expected as UTF-8, while control characters, quotes and
  // backslashes are escaped.
  std::string text = "Hi \x82t\xE9\r\nbell\x07\"\\\rend\xAF\xB0";
  // Fills block 0 with 107 times "x" after the first 21 bytes, so that the next text starts
  // exactly at block 1.
  text.resize(128, 'x');
  text += "LF\nlast";
  // "LF", its line feed and "last" take 7 bytes, which leaves 121 zeros in block 1. The text form
  // sums these up in one line.
  text.resize(256, '\0');
  text += "tail";  // part of a block
  TempDir dir;
  testing::MakeDirectory(dir / "MSG");
  testing::WriteText(dir / "MSG/general.msg", text);
  const RunResult run = Inspect(dir, {"MSG/general.msg"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out,
            "MSG/general.msg: message text, 128 bytes a block, 2 blocks\n"
            "\n"
            "Block 0\n"
            "     0  \"Hi \xC3\xA9t\xCE\x98\\x0D\\x0A\"\n"
            "     8  \"bell\\x07\\\"\\\\x0D\"\n"
            "    16  \"end\xC2\xBB\xE2\x96\x91" +
                std::string(107, 'x') +
                "\"\n"
                "\n"
                "Block 1\n"
                "     0  \"LF\\x0A\"\n"
                "     3  \"last\"\n"
                "     7  121 zero bytes\n"
                "\n"
                "MSG/general.msg: 4 bytes left over after the last whole block\n");

  const RunResult json = Inspect(dir, {"MSG/general.msg", "--record", "1", "--json"});
  ASSERT_EQ(json.status, 0) << json.out;
  // JSON must give the block's text in full, so each of the 121 zeros is expected as an escape of
  // its own.
  std::string zeros;
  for (int k = 0; k < 121; ++k) zeros += "\\u0000";
  // An exact match, which also holds the order: the note on leftover bytes comes after the closed
  // array, although it goes to the other stream.
  EXPECT_EQ(json.out, "[\n{\"block\": 1, \"text\": \"LF\\u000alast" + zeros +
                          "\"}\n]\nMSG/general.msg: 4 bytes left over after the last whole block\n");

  // The 260 bytes hold two whole blocks, so 2 is the first number refused; the 4 bytes of the tail
  // do not count as a block.
  const RunResult missing = Inspect(dir, {"MSG/general.msg", "--record", "2"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "xbd-inspect: MSG/general.msg: there is no block 2 (blocks 0 to 1)\n");
  const RunResult diff = Inspect(dir, {"--diff", "MSG/general.msg", "MSG/general.msg"});
  EXPECT_EQ(diff.status, 2);
  EXPECT_EQ(diff.out,
            "xbd-inspect: MSG/general.msg: a message text holds no records to pair; --diff compares files of "
            "records\n");
}

}  // namespace
}  // namespace xbd::inspect
