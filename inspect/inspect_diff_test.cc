// xbd-inspect --diff on a sample board from xbd-mkboard that xbd-convert
// converted, as an operator checks a migration afterwards, and on small
// files built here for the marks the board does not show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inspect/testing_json.h"
#include "layouts/message_area_record_226.h"
#include "layouts/message_header_225.h"
#include "layouts/message_header_226.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"
#include "testing/record_bytes.h"
#include "testing/sample_records.h"
#include "testing/test_boards.h"

namespace xbd::inspect {
namespace {

using testing::RunResult;
using testing::TempDir;

// The final newline gives no empty last entry: the tests below read the closing line of a run with
// back().
std::vector<std::string> Lines(const RunResult& run) { return testing::SplitLines(run.out, "\n"); }

// The index of the first line that starts with `start`, or -1.
long Find(const std::vector<std::string>& lines, const std::string& start) {
  // Matches by prefix, so callers can leave the end of a line open. A line shorter than the prefix
  // compares unequal and is passed over.
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].compare(0, start.size(), start) == 0) return static_cast<long>(k);
  // Callers that read the lines after a match assert on -1 first: with it, "index + 1" would be 0
  // and they would compare the heading instead.
  return -1;
}

// "< 1722  UserFlagsA" and the like: the mark, the offset in six places,
// the path padded to 24.
std::string Start(char mark, std::size_t offset, const std::string& path) {
  // The mark takes the first of the six places and the number is set right in the other five: '<'
  // and 1722 give "< 1722". An offset may have five digits at most, as the padding is an unsigned
  // difference.
  std::string text(1, mark);
  const std::string number = std::to_string(offset);
  text += std::string(5 - number.size(), ' ') + number + "  " + path;
  // The columns before the value come to 1 + 5 + 2 + 24 = 32 characters. A path that fills its
  // column still gets one space: "UserByteTableA[100..255]" is exactly 24 long.
  return text + std::string(path.size() < 24 ? 24 - path.size() : 1, ' ');
}

// "   833    from UserSwitchA      ": an old value beneath a new one.
std::string Beneath(std::size_t offset, const std::string& label) {
  // No mark here, so the number has all six places and ends in the same column as in the line
  // above.
  const std::string number = std::to_string(offset);
  // The indent counts towards the 24 columns, which leaves 22 for the label; a longer one would
  // wrap the unsigned padding below. "from FromUserNumber" has 19 and gets 3 spaces.
  const std::string path = "  " + label;
  return std::string(6 - number.size(), ' ') + number + "  " + path + std::string(24 - path.size(), ' ');
}

// One board serves all tests of the suite, as making it takes two program runs. The tests just
// read it, so their order doesn't matter. Expected values come from the records in its files, read
// back through the layout structs, not from constants that depend on the seed.
class ConvertedBoard : public ::testing::Test {
 protected:
  // The order is fixed: xbd-mkboard creates the board directory that xbd-convert then works in.
  // The counts given here are what tests rely on later: 4 users, and 3 headers in a message area.
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    const RunResult made =
        testing::Run("xbd-mkboard", dir_->path(),
                     testing::WithArgs({"board", "--layout", "225", "--users", "4", "--areas", "3",
                                        "--messages", "3", "--sections", "3", "--seed", "11"}));
    ASSERT_EQ(made.status, 0) << made.out;
    testing::RunOptions convert;
    // The converter reads its answers from this input: an "n", then two empty lines.
    convert.input = "n\n\n\n";
    ASSERT_EQ(testing::Run("xbd-convert", Board(), convert).status, 0);
  }
  // Lets go of the directory when the suite ends instead of leaving it to the destruction of
  // statics at program exit.
  static void TearDownTestSuite() { dir_.reset(); }
  static std::string Board() { return *dir_ / "board"; }
  // Runs inside the board directory, so plain file names will do. The arguments are a copy, which
  // the insertion may change; --diff has to come first, with the two file names right behind it.
  static RunResult Diff(std::vector<std::string> args) {
    args.insert(args.begin(), "--diff");
    return testing::Run("xbd-inspect", Board(), testing::WithArgs(args));
  }

 private:
  static std::unique_ptr<TempDir> dir_;
};

// A static member that isn't inline needs this definition outside the class; it stays null until
// SetUpTestSuite.
std::unique_ptr<TempDir> ConvertedBoard::dir_;

TEST_F(ConvertedBoard, PairsEachUserFieldWithTheOldOneOrTheFieldsItIsBuiltFrom) {
  const auto oldUsers = testing::ReadRecords<UserRecord206>(Board() + "/USER.225");
  const auto newUsers = testing::ReadRecords<UserRecord226>(Board() + "/USER.XBD");
  ASSERT_EQ(newUsers.size(), 4u);
  // Records count from 0, so --record 2 is element 2 of both vectors.
  const RunResult run = Diff({"USER.225", "USER.XBD", "--record", "2"});
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(run);
  // Two heading lines and an empty one come first, which puts the record's title at index 3.
  EXPECT_EQ(lines.at(0), "OLD USER.225: UserRecord206 (2.06 to 2.25), 936 bytes a record, 4 records");
  EXPECT_EQ(lines.at(1), "NEW USER.XBD: UserRecord226 (2.26), 1920 bytes a record, 4 records");
  EXPECT_EQ(lines.at(3), "Record 2");
  EXPECT_EQ(Find(lines, "Record 1"), -1);

  const UserRecord206& old = oldUsers[2];
  const UserRecord226& now = newUsers[2];
  // The text is followed by its length byte, as the program shows strings.
  const std::string name =
      "\"" + now.UserTextA.str() + "\" (length " + std::to_string(now.UserTextA.length) + ")";
  EXPECT_GE(Find(lines, Start('=', 2, "UserTextA") + name), 0) << run.out;
  // The widened text and the longer table pair up by name.
  EXPECT_GE(Find(lines, Start('=', 69, "UserTextE")), 0);
  // (runs of equal elements share a line: "UserByteTableA[3..99]")
  for (const std::string& line : lines)
    if (line.find("UserByteTableA[") != std::string::npos && line.find("[100..255]") == std::string::npos) {
      // Elements that both records hold must come over unchanged; the run skipped above exists in
      // the new record alone.
      EXPECT_EQ(line[0], '=') << line;
    }
  // Elements are one byte each and count from 1 at offset 447, so element 100 lies 99 bytes
  // further, at 546. The old table ends at element 99, hence the '+'.
  EXPECT_GE(Find(lines, Start('+', 447 + 99, "UserByteTableA[100..255]") + "0"), 0) << run.out;

  // '<' marks a value built from other fields. The search stops before the bit digits, so those
  // aren't compared.
  const long flags =
      Find(lines, Start('<', 1722, "UserFlagsA") + std::to_string(now.UserFlagsA) + " = bits 7..0 ");
  ASSERT_GE(flags, 0) << run.out;
  // The sources follow directly beneath, in the order of their old offsets 833 and 834. A boolean
  // shows both its meaning and its raw byte, as a stored byte need not be 0 or 1.
  EXPECT_EQ(lines.at(flags + 1), Beneath(833, "from UserSwitchA") +
                                     (old.UserSwitchA.test() ? "true" : "false") + " (byte " +
                                     std::to_string(old.UserSwitchA.raw) + ")");
  // The first 32 characters are the offset and label columns; the value behind them is left open.
  EXPECT_EQ(lines.at(flags + 2).substr(0, 32), Beneath(834, "from UserSwitchB"));
  const long digits = Find(lines, Start('<', 1733, "UserFlagsD"));
  ASSERT_GE(digits, 0);
  EXPECT_EQ(lines.at(digits + 1), Beneath(845, "from UserDigitCode") + std::to_string(old.UserDigitCode));
  // The old switch that the new record drops.
  EXPECT_GE(Find(lines, Start('-', 839, "UserSwitchC")), 0);

  // Without --record all four records are compared, and each must still have its title.
  const RunResult changed = Diff({"USER.225", "USER.XBD", "--changed-only"});
  ASSERT_EQ(changed.status, 0);
  const std::vector<std::string> changes = Lines(changed);
  EXPECT_EQ(Find(changes, "="), -1) << changed.out;
  for (const char* record : {"Record 0", "Record 1", "Record 2", "Record 3"})
    EXPECT_GE(Find(changes, record), 0);
  EXPECT_GE(Find(changes, Start('<', 1722, "UserFlagsA")), 0);
  EXPECT_GE(Find(changes, Start('-', 839, "UserSwitchC")), 0);
  EXPECT_EQ(Find(changes, Start('=', 2, "UserTextA")), -1);
  // The spare room that the conversion clears is left out too, and counted.
  EXPECT_EQ(Find(changes, Start('+', 447 + 99, "UserByteTableA[100..255]")), -1) << changed.out;
  // Just the start is checked, as the counts depend on the sample data. The event files below pin
  // exact counts.
  EXPECT_EQ(changes.back().rfind("--changed-only left out ", 0), 0u) << changed.out;
}

// --diff --json: one JSON value, each value of the record with its mark,
// its new value and the old one, or the old ones it is built from.
TEST_F(ConvertedBoard, ComparesInJsonValueByValue) {
  using testing_json::Json;
  using testing_json::Member;
  // Copied out of the vector, which is a temporary: a reference to its element would dangle after
  // this line.
  const UserRecord206 old = testing::ReadRecords<UserRecord206>(Board() + "/USER.225").at(2);
  const UserRecord226 now = testing::ReadRecords<UserRecord226>(Board() + "/USER.XBD").at(2);
  const RunResult run = Diff({"USER.225", "USER.XBD", "--record", "2", "--json"});
  ASSERT_EQ(run.status, 0) << run.out;
  const Json all = testing_json::JsonReader(run.out).ReadAll();
  ASSERT_EQ(all.type, Json::Array);
  ASSERT_EQ(all.items.size(), 1u);
  const Json& record = all.items[0];
  EXPECT_EQ(record.keys, (std::vector<std::string>{"record", "values"}));
  EXPECT_EQ(Member(record, "record").text, "2");
  // Returns a copy of the value with this path. A missing path is reported without ending the
  // test, since a fatal assertion can't return from a lambda that yields a value; the empty Json
  // then fails the checks that follow.
  auto valueAt = [&](const std::string& path) {
    for (const Json& value : Member(record, "values").items)
      if (Member(value, "path").text == path) return value;
    ADD_FAILURE() << "no value " << path;
    return Json{};
  };
  const Json name = valueAt("UserTextA");
  // The keys are compared in order too. An entry with both sides has all six; '+' lacks the old
  // pair and '-' lacks "offset" and "new", as checked below.
  EXPECT_EQ(name.keys, (std::vector<std::string>{"mark", "path", "offset", "new", "old_offset", "old"}));
  EXPECT_EQ(Member(name, "mark").text, "=");
  EXPECT_EQ(Member(name, "new").text, now.UserTextA.str());
  EXPECT_EQ(Member(name, "old").text, old.UserTextA.str());
  const Json flags = valueAt("UserFlagsA");
  EXPECT_EQ(Member(flags, "mark").text, "<");
  EXPECT_EQ(Member(flags, "offset").text, "1722");
  EXPECT_EQ(Member(flags, "new").text, std::to_string(now.UserFlagsA));
  const Json from = Member(flags, "from");
  // Fatal, because elements 0 and 1 are read next.
  ASSERT_GE(from.items.size(), 2u);
  EXPECT_EQ(Member(from.items[0], "path").text, "UserSwitchA");
  EXPECT_EQ(Member(from.items[0], "old_offset").text, "833");
  // JSON gives a boolean as its raw byte, where the text form says true or false.
  EXPECT_EQ(Member(from.items[0], "old").text, std::to_string(old.UserSwitchA.raw));
  EXPECT_EQ(Member(from.items[1], "path").text, "UserSwitchB");
  // JSON doesn't fold runs of equal elements, so element 100 has an entry of its own instead of
  // "[100..255]".
  const Json spare = valueAt("UserByteTableA[100]");
  EXPECT_EQ(spare.keys, (std::vector<std::string>{"mark", "path", "offset", "new"}));
  EXPECT_EQ(Member(spare, "mark").text, "+");
  EXPECT_EQ(Member(spare, "new").text, "0");
  const Json dropped = valueAt("UserSwitchC");
  EXPECT_EQ(dropped.keys, (std::vector<std::string>{"mark", "path", "old_offset", "old"}));
  EXPECT_EQ(Member(dropped, "mark").text, "-");
  EXPECT_EQ(Member(dropped, "old").text, std::to_string(old.UserSwitchC.raw));
}

TEST_F(ConvertedBoard, ShowsTheNamesOfAHeaderFileWithTheNumbersTheyWereLookedUpBy) {
  const auto areas = testing::ReadRecords<MessageAreaRecord226>(Board() + "/MSG.XBD");
  // Takes the first area not named "*" or "$" that has a file name; once one is found, the empty()
  // test blocks the rest.
  std::string file;
  for (const MessageAreaRecord226& area : areas)
    if (area.AreaName.str() != "*" && area.AreaName.str() != "$" && file.empty())
      file = area.AreaFileName.str();
  ASSERT_FALSE(file.empty());
  // The board's path has a DOS backslash; HostName gives the name to open here.
  const std::string oldName = testing::HostName(Board(), "MSG\\" + file + ".225");
  const std::string newName = testing::HostName(Board(), "MSG\\" + file + ".HDR");
  const auto oldHeaders = testing::ReadRecords<MessageHeader225>(oldName);
  const auto newHeaders = testing::ReadRecords<MessageHeader226>(newName);
  ASSERT_EQ(newHeaders.size(), 3u);
  const RunResult run = Diff({oldName, newName, "--changed-only"});
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(run);
  // 4 for "NEW " and 18 for ": MessageHeader226", so the comparison ends with the layout's name.
  EXPECT_EQ(lines.at(1).substr(0, 4 + newName.size() + 18), "NEW " + newName + ": MessageHeader226");
  // All three headers are in the output, but Find stops at the first match, which is compared with
  // header 0.
  const long from = Find(lines, Start('<', 0, "FromName") + "\"" + newHeaders[0].FromName.str() + "\"");
  ASSERT_GE(from, 0) << run.out;
  // The name is traced to two old numbers, so both must appear beneath it, at old offsets 0 and 2.
  EXPECT_EQ(lines.at(from + 1),
            Beneath(0, "from FromUserNumber") + std::to_string(oldHeaders[0].FromUserNumber));
  EXPECT_EQ(lines.at(from + 2), Beneath(2, "from FromSlot") + std::to_string(oldHeaders[0].FromSlot));
  const long status = Find(lines, Start('<', 143, "HeaderFlags") + std::to_string(newHeaders[0].HeaderFlags));
  ASSERT_GE(status, 0) << run.out;
  EXPECT_EQ(lines.at(status + 1).substr(0, 32), Beneath(81, "from HeaderStatus"));
  EXPECT_GE(Find(lines, Start('-', 83, "Unread83")), 0);
}

// The marks the converted board does not show: a value that is not the
// old one, records that only one file holds, and records with no change.
TEST(InspectDiff, ShowsChangedValuesAndRecordsInOneFileOnly) {
  TempDir dir;
  UserRecord206 old = testing::SampleRecord<UserRecord206>(kUserRecord206Layout, 3);
  old.UserTextA = "OLD NAME";
  UserRecord226 now = testing::SampleRecord<UserRecord226>(kUserRecord226Layout, 3);
  now.UserTextA = "NEW NAME";
  testing::WriteFile(dir / "USER.225", testing::ToBytes(old));
  // Two new records against one old: record 0 makes a pair and record 1 has no partner.
  testing::WriteFile(dir / "USER.XBD", testing::ToBytes(std::vector{now, now}));
  testing::WriteFile(dir / "COPY.225", testing::ToBytes(std::vector{old, old}));

  const RunResult run =
      testing::Run("xbd-inspect", dir.path(), testing::WithArgs({"--diff", "USER.225", "USER.XBD"}));
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(run);
  const long changed = Find(lines, Start('~', 2, "UserTextA") + "\"NEW NAME\" (length 8)");
  ASSERT_GE(changed, 0) << run.out;
  // 32 columns plus the 21 characters of "\"OLD NAME\" (length 8)".
  EXPECT_EQ(lines.at(changed + 1).substr(0, 32 + 21),
            Beneath(2, "was UserTextA") + "\"OLD NAME\" (length 8)");
  const long onlyNew = Find(lines, "Record 1: only in NEW");
  ASSERT_GE(onlyNew, 0) << run.out;
  EXPECT_EQ(lines.at(onlyNew + 1), Start('+', 0, "UserIntA") + std::to_string(now.UserIntA));

  // Layouts that no conversion leads from one to the other are paired by
  // name, with a word that says so; a file of the same layout pairs each
  // value with its own, and a record in the old file alone shows as such.
  const RunResult unrelated =
      testing::Run("xbd-inspect", dir.path(),
                   testing::WithArgs({"--diff", "USER.225", "USER.XBD", "--layout", "UserRecordPre206,"}));
  ASSERT_EQ(unrelated.status, 0) << unrelated.out;
  // The note stands at index 2, right after the headings; where a pairing needs no note, that line
  // is empty, as the next run shows.
  EXPECT_EQ(Lines(unrelated).at(2),
            "(UserRecord226 is not made from UserRecordPre206: values are paired by their names only)");
  const RunResult same = testing::Run(
      "xbd-inspect", dir.path(),
      testing::WithArgs({"--diff", "USER.225", "COPY.225", "--layout", ",UserRecord206", "--changed-only"}));
  ASSERT_EQ(same.status, 0) << same.out;
  const std::vector<std::string> sameLines = Lines(same);
  // The part of --layout before the comma is for the old file, the part after it for the new one;
  // here the old one is left empty.
  EXPECT_EQ(sameLines.at(2), "");
  EXPECT_GE(Find(sameLines, "Record 0: no change"), 0) << same.out;
  EXPECT_GE(Find(sameLines, "Record 1: only in NEW"), 0) << same.out;
  const RunResult reversed =
      testing::Run("xbd-inspect", dir.path(),
                   testing::WithArgs({"--diff", "COPY.225", "USER.225", "--layout", "UserRecord206,"}));
  const std::vector<std::string> reversedLines = Lines(reversed);
  const long gone = Find(reversedLines, "Record 1: only in OLD");
  ASSERT_GE(gone, 0) << reversed.out;
  EXPECT_EQ(reversedLines.at(gone + 1), Start('-', 0, "UserIntA") + std::to_string(old.UserIntA));

  // The same in JSON: a changed value with both, a record in one file, and
  // the pairing by names as a note after the JSON.
  const RunResult json = testing::Run("xbd-inspect", dir.path(),
                                      testing::WithArgs({"--diff", "USER.225", "USER.XBD", "--json"}));
  ASSERT_EQ(json.status, 0) << json.out;
  EXPECT_NE(json.out.find("{\"mark\": \"~\", \"path\": \"UserTextA\", \"offset\": 2, \"new\": \"NEW NAME\", "
                          "\"old_offset\": 2, \"old\": \"OLD NAME\"}"),
            std::string::npos)
      << json.out;
  // Compared as raw text to fix the layout as well: each record starts a line, and "only_in" comes
  // before the values.
  EXPECT_NE(json.out.find("\n{\"record\": 1, \"only_in\": \"NEW\", \"values\": [{\"mark\": \"+\", \"path\": "
                          "\"UserIntA\", \"offset\": 0, \"new\": " +
                          std::to_string(now.UserIntA) + "}, "),
            std::string::npos)
      << json.out;
  const RunResult byName = testing::Run(
      "xbd-inspect", dir.path(),
      testing::WithArgs({"--diff", "USER.225", "USER.XBD", "--layout", "UserRecordPre206,", "--json"}));
  ASSERT_EQ(byName.status, 0) << byName.out;
  // USER.225 holds one 936-byte UserRecord206; cut into UserRecordPre206 records it leaves 17
  // bytes over, which makes a second note.
  const std::string notes =
      "]\n"
      "(UserRecord226 is not made from UserRecordPre206: values are paired by their names only)\n"
      "USER.225: 17 bytes left over after the last whole record\n";
  EXPECT_EQ(byName.out.rfind("[\n", 0), 0u);
  // The min keeps the unsigned subtraction from wrapping, so output shorter than the notes fails
  // the comparison instead of throwing.
  EXPECT_EQ(byName.out.substr(byName.out.size() - std::min(byName.out.size(), notes.size())), notes);
}

// Two event files whose records are known byte by byte: 2.26 keeps the
// 133 old bytes and adds 27, which a conversion leaves zero.
struct EventFiles {
  TempDir dir;
  EventFiles() {
    testing::Bytes old, now;
    for (int n = 0; n < 2; ++n) {
      testing::Bytes record(133);
      // Byte k of record n is n * 7 + k + 1, from 1 up to 7 + 132 + 1 = 140: it never wraps and is
      // never zero, so old bytes can't be mistaken for added zeros.
      for (std::size_t k = 0; k < record.size(); ++k) record[k] = static_cast<std::uint8_t>(n * 7 + k + 1);
      // The old record is stored before the changes below, so they reach the new file alone. Byte
      // 4 of record 0 is 5 in the old file and 99 in the new.
      old.insert(old.end(), record.begin(), record.end());
      if (n == 0) record[4] = 99;  // EventFields[5]
      record.resize(160, 0);
      // The added bytes start at 133, so the third is at 135.
      if (n == 0) record[135] = 9;  // EventAddedBytes[3]
      now.insert(now.end(), record.begin(), record.end());
    }
    testing::WriteFile(dir / "EVENT.225", old);
    testing::WriteFile(dir / "EVENT.XBD", now);
  }
  RunResult Diff(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--diff", "EVENT.225", "EVENT.XBD"});
    return testing::Run("xbd-inspect", dir.path(), testing::WithArgs(args));
  }
};

// --changed-only leaves out what stayed the same and the new values of
// zero bytes, and closes with a line that counts both for the records shown.
TEST(InspectDiff, LeavesOutUnchangedValuesAndNewZerosAndCountsThem) {
  const EventFiles files;
  const std::string heading =
      "OLD EVENT.225: EventRecord225 (2.06 to 2.25), 133 bytes a record, 2 records\n"
      "NEW EVENT.XBD: EventRecord226 (2.26), 160 bytes a record, 2 records\n";
  const RunResult run = files.Diff({"--changed-only"});
  ASSERT_EQ(run.status, 0) << run.out;
  // Record 0 keeps 132 of its 133 old bytes and record 1 keeps all, 265 together. Of the added
  // bytes, 26 are zero in record 0 and 27 in record 1, which makes 53.
  EXPECT_EQ(run.out,
            heading +
                "\n"
                "Record 0\n" +
                Start('~', 4, "EventFields[5]") + "99\n" + Beneath(4, "was EventFields[5]") + "5\n" +
                Start('+', 135, "EventAddedBytes[3]") +
                "9\n"
                "\n"
                "Record 1: no change (new values of zero bytes left out)\n"
                "\n"
                "--changed-only left out 265 unchanged values and 53 new values of zero bytes that no old "
                "field gives\n");
  // With one record selected the counts cover that record alone: 133 and 27.
  const RunResult one = files.Diff({"--changed-only", "--record", "1"});
  EXPECT_EQ(one.out,
            heading +
                "\n"
                "Record 1: no change (new values of zero bytes left out)\n"
                "\n"
                "--changed-only left out 133 unchanged values and 27 new values of zero bytes that no old "
                "field gives\n");
  // Without --changed-only the zeros are shown as before, and no count.
  const RunResult all = files.Diff({"--record", "1"});
  // The 27 equal zeros share one line, which is also the last: no count follows.
  EXPECT_EQ(Lines(all).back(), Start('+', 133, "EventAddedBytes[1..27]") + "0") << all.out;

  // In JSON the records hold what is left; the count follows the value.
  const RunResult json = files.Diff({"--changed-only", "--json"});
  // A record with nothing left keeps its entry with an empty list, so the array still has one
  // entry per record.
  ASSERT_EQ(json.status, 0) << json.out;
  EXPECT_EQ(
      json.out,
      "[\n"
      "{\"record\": 0, \"values\": [{\"mark\": \"~\", \"path\": \"EventFields[5]\", \"offset\": 4, \"new\": "
      "99, "
      "\"old_offset\": 4, \"old\": 5}, {\"mark\": \"+\", \"path\": \"EventAddedBytes[3]\", \"offset\": 135, "
      "\"new\": 9}]},\n"
      "{\"record\": 1, \"values\": []}\n"
      "]\n"
      "--changed-only left out 265 unchanged values and 53 new values of zero bytes that no old field "
      "gives\n");
}

}  // namespace
}  // namespace xbd::inspect
