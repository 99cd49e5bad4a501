// The files of a sample board, for both versions: every file of the board
// is there with the size of its layout, the records agree with each other
// (users and the name index, headers and users, sections and their
// transfer files), and every field the programs read is plausible.
#include "sample/sample_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "layouts/door_records.h"
#include "layouts/event_records.h"
#include "layouts/file_entry_record_225.h"
#include "layouts/file_section_record_225.h"
#include "layouts/message_area_record_206.h"
#include "layouts/message_header_225.h"
#include "layouts/primary_index_record.h"
#include "layouts/protocol_records.h"
#include "layouts/system_record_206.h"
#include "layouts/system_record_pre206.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_pre206.h"
#include "stage/board_files.h"
#include "testing/record_bytes.h"
#include "testing/sample_records.h"
#include "testing/test_boards.h"

namespace xbd::sample {

// Googletest finds this by argument-dependent lookup and uses it to show the parameter in test
// listings and failure messages.
void PrintTo(BoardVersion version, std::ostream* out) {
  *out << (version == BoardVersion::Pre206 ? "pre206" : "225");
}

namespace {

using namespace xbd::stage;

namespace fs = std::filesystem;
using testing::BooleansAreZeroOrOne;
using testing::HostName;
using testing::ReadRecords;
using xbd::testing::Bytes;
using xbd::testing::ReadFile;
using xbd::testing::TempDir;

struct Expected {
  std::size_t recordSize;
  std::size_t records;
};

// Each test runs once per version on a board of its own, written afresh in SetUp and read back
// from the disk through the record layouts.
class SampleBoardTest : public ::testing::TestWithParam<BoardVersion> {
 protected:
  void SetUp() override {
    options_.version = GetParam();
    options_.users = 9;
    options_.areas = 12;  // free slots at 6 and 12, "$" at 3
    options_.messages = 6;
    options_.sections = 10;
    options_.seed = 3;
    // A fatal failure here keeps the test body from running, so no test reads a board that was
    // only partly written.
    ASSERT_EQ(WriteSampleBoard(root_, options_), "");
  }
  bool old() const { return options_.version == BoardVersion::Pre206; }
  std::string Path(const std::string& dosName) const { return HostName(root_, dosName); }
  std::vector<MessageAreaRecord206> Areas() const {
    return ReadRecords<MessageAreaRecord206>(Path("MSG\\MSG.XBD"));
  }
  std::vector<FileSectionRecord225> Sections() const {
    return ReadRecords<FileSectionRecord225>(Path("FILES\\MAINFILE.XBD"));
  }
  // UserTextSlots and UserTextA, whichever the version.
  std::vector<std::vector<std::string>> UserSlots() const {
    std::vector<std::vector<std::string>> users;
    // Generic because the two versions have different record types that share these field names.
    auto add = [&](const auto& records) {
      for (const auto& u : records) {
        users.push_back({u.UserTextA.str()});
        for (const auto& slot : u.UserTextSlots) users.back().push_back(slot.str());
      }
    };
    if (old())
      add(ReadRecords<UserRecordPre206>(Path("USER.XBD")));
    else
      add(ReadRecords<UserRecord206>(Path("USER.XBD")));
    return users;
  }

  // Must stay above root_: members are initialized in the order of their declaration, and root_ is
  // built from dir_.
  TempDir dir_;
  std::string root_ = dir_ / "board";
  SampleBoardOptions options_;
};

// Free slots ("*") and "$" slots keep their record in the main table but have no files of their
// own, so the tests skip them.
bool HasFiles(const std::string& name) { return name != "*" && name != "$"; }

// Brings a DOS path into the form that generic_string() gives for files found on the disk, so that
// the two compare equal.
std::string Slashed(std::string dosName) {
  std::replace(dosName.begin(), dosName.end(), '\\', '/');
  return dosName;
}

TEST_P(SampleBoardTest, EveryFileHasTheSizeOfItsLayout) {
  // Keyed by path below the root, with forward slashes. The record counts that come from the
  // options match SetUp: 9 users, 12 areas and 10 sections.
  std::map<std::string, Expected> expected = {
      {"BOARD.XBD", {old() ? 998u : 1062u, 1}},
      {"USER.XBD", {old() ? 919u : 936u, 9}},
      {"PRIMARY.NDX", {343, 9}},
      {"MSG/MSG.XBD", {272, 12}},
      {"FILES/MAINFILE.XBD", {79, 10}},
      {"EVENT.XBD", {133, 4}},
      {"PROTO.XBD", {212, 5}},
      {"DOORMAIN.XBD", {212, 5}},
      {"DOORFILE.XBD", {212, 2}},
      {"DOORSYSM.XBD", {212, 2}},
      {"DOORSYSF.XBD", {212, 1}},
      {"GAMES.XBD", {212, 3}},
  };
  std::set<std::string> textFiles;
  for (const auto& area : Areas()) {
    if (!HasFiles(area.AreaName.str())) continue;
    // Each area gets the full 6 messages of the options, so its header file holds 6 records of 103
    // bytes, 618 in all.
    expected["MSG/" + area.AreaFileName.str() + ".HDR"] = {103, 6};
    textFiles.insert("MSG/" + area.AreaFileName.str() + ".MSG");
  }
  // The section's own record tells how many entries its file holds: a SectionWordB of 4 would ask
  // for 4 * 122 = 488 bytes.
  for (const auto& section : Sections())
    if (HasFiles(section.SectionName.str()))
      expected[Slashed(section.SectionDir.str() + section.SectionFileName.str() + ".XBD")] = {
          122, section.SectionWordB};
  for (const char* program :
       {"XBD.EXE", "XBD.OVR", "XBDDSORT.EXE", "XBDFSORT.EXE", "XBDHSORT.EXE", "XBDPURGE.EXE", "XBDPATH.EXE",
        "XBDEXPRT.EXE", "XBDIMPRT.EXE", "XBDUSER.EXE", "XBDFCNT.EXE", "DOSSHELL.BAT"})
    expected[program] = {0, 0};
  // Fixed files, header files, section files, programs and text files add up to 49. Two areas or
  // sections sharing a file name would fall together in the map or the set and make the sum too
  // small.
  EXPECT_EQ(expected.size() + textFiles.size(), 12u + 9 + 7 + 12 + 9)
      << "nine areas and seven sections have files";

  std::set<std::string> onDisk;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), root_).generic_string();
    onDisk.insert(name);
    const std::uint64_t size = entry.file_size();
    if (textFiles.count(name)) {
      // Message texts vary in length, so only the block size is checked: the file is filled up to
      // whole blocks of 128 bytes.
      EXPECT_TRUE(size > 0 && size % 128 == 0) << name << " holds " << size << " bytes";
      continue;
    }
    auto it = expected.find(name);
    if (it == expected.end()) {
      ADD_FAILURE() << "unexpected file " << name;
    } else if (it->second.recordSize == 0) {
      EXPECT_TRUE(size > 0 && size < 200) << name << " is a small stand-in";
    } else {
      EXPECT_EQ(size, it->second.recordSize * it->second.records) << name;
    }
  }
  // The loop above finds files that should not be there; these two find files that should be and
  // are not.
  for (const auto& [name, sizes] : expected) EXPECT_TRUE(onDisk.count(name)) << name << " is missing";
  for (const std::string& name : textFiles) EXPECT_TRUE(onDisk.count(name)) << name << " is missing";

  // The file table tells the same sizes, and knows every file.
  const BoardFiles table = ListBoardFiles(root_);
  EXPECT_EQ(table.version, old() ? LayoutVersion::Pre206 : LayoutVersion::V225);
  EXPECT_EQ(table.files.size(), onDisk.size());
  for (const BoardFile& file : table.files) {
    EXPECT_FALSE(file.layout.empty()) << file.path << " has no role";
    EXPECT_EQ(file.trailing, 0u) << file.path;
    auto it = expected.find(file.path);
    // Text files are not in the map and have no fixed count to compare, so they end here. Programs
    // go on, and must be listed with 0 records of size 0.
    if (it == expected.end()) continue;
    EXPECT_EQ(file.recordSize, it->second.recordSize) << file.path;
    EXPECT_EQ(file.records, it->second.records) << file.path;
  }
}

TEST_P(SampleBoardTest, TheNameIndexHoldsEveryUsersNames) {
  const auto users = UserSlots();
  const auto index = ReadRecords<PrimaryIndexRecord>(Path("PRIMARY.NDX"));
  ASSERT_EQ(users.size(), index.size());
  std::set<std::string> names;
  // User n + 1 and index record n belong together by position alone, so both files must keep the
  // same order.
  for (std::size_t n = 0; n < users.size(); ++n) {
    const std::string& name = users[n][0];
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(users[n][1], name) << "user " << n + 1 << ": slot 0 holds the name";
    for (std::size_t slot = 0; slot < kNameSlotCount; ++slot)
      EXPECT_EQ(index[n].NameSlots[slot].str(), users[n][slot + 1]) << "user " << n + 1 << " slot " << slot;
    names.insert(name);
  }
  // A set drops duplicates, so it is as large as the user list only when no name comes twice.
  EXPECT_EQ(names.size(), users.size()) << "every user has a name of his own";
  // The first user is the sysop, whose handle always goes into slot 4.
  EXPECT_EQ(index[0].NameSlots[4].str(), "SYSOP");
}

TEST_P(SampleBoardTest, HeadersNameRealUsersInDateOrderAndPointAtTheirTexts) {
  const auto users = UserSlots();
  const std::int16_t userCount = static_cast<std::int16_t>(users.size());
  // The slot a record names a user by holds a name (or is slot 0).
  auto namesSomeone = [&](std::int16_t user, Byte slot) {
    return slot == 0 ||
           (slot < kNameSlotCount && !users[static_cast<std::size_t>(user - 1)][slot + 1u].empty());
  };
  // Cast to char so that it compares equal to a text byte cast the same way, even where char is
  // signed.
  const char messageEnd = static_cast<char>(old() ? 176 : 255);
  for (const auto& area : Areas()) {
    if (!HasFiles(area.AreaName.str())) continue;
    EXPECT_TRUE(area.AreaUserNumber >= 1 && area.AreaUserNumber <= userCount) << area.AreaName.str();
    const auto headers = ReadRecords<MessageHeader225>(Path("MSG\\" + area.AreaFileName.str() + ".HDR"));
    const Bytes text = ReadFile(Path("MSG\\" + area.AreaFileName.str() + ".MSG"));
    std::string previous;
    for (const MessageHeader225& h : headers) {
      const std::string where = area.AreaFileName.str() + " message " + std::to_string(h.HeaderWordA);
      EXPECT_TRUE(h.FromUserNumber >= 1 && h.FromUserNumber <= userCount) << where;
      // Unlike the sender, the addressee may be 0, which stands for no user record and so gets no
      // slot check.
      EXPECT_TRUE(h.ToUserNumber >= 0 && h.ToUserNumber <= userCount) << where;
      if (h.FromUserNumber >= 1 && h.FromUserNumber <= userCount) {
        EXPECT_TRUE(namesSomeone(h.FromUserNumber, h.FromSlot)) << where;
      }
      if (h.ToUserNumber >= 1 && h.ToUserNumber <= userCount) {
        EXPECT_TRUE(namesSomeone(h.ToUserNumber, h.ToSlot)) << where;
      }

      const std::string date = h.MessageDate.str();  // MM/DD/YYYY
      // Fatal, because the substr and stoi calls below count on the full ten characters.
      ASSERT_EQ(date.size(), 10u) << where;
      const int month = std::stoi(date.substr(0, 2));
      const int day = std::stoi(date.substr(3, 2));
      EXPECT_TRUE(date[2] == '/' && date[5] == '/' && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
                  date.substr(6, 3) == "199")
          << where << ": " << date;
      // Turned round to YYYYMMDD so that comparing strings compares dates: "03/15/1991" becomes
      // "19910315". The empty string that previous starts with sorts before any date, and equal
      // dates are allowed.
      const std::string sortable = date.substr(6) + date.substr(0, 2) + date.substr(3, 2);
      EXPECT_LE(previous, sortable) << where << ": dates in order";
      previous = sortable;

      // Block, offset in the block and length of the message's text.
      const std::size_t at = h.HeaderWordList[0] * 128u + h.HeaderWordList[1];
      const std::size_t length = h.HeaderWordList[2];
      // Fatal, because the next line would otherwise read past the end of the text.
      ASSERT_LE(at + length, text.size()) << where;
      EXPECT_EQ(static_cast<char>(text[at + length - 1]), messageEnd) << where;
    }
  }
}

TEST_P(SampleBoardTest, MessageTextsUseTheLineEndsOfTheirVersion) {
  for (const auto& area : Areas()) {
    if (!HasFiles(area.AreaName.str())) continue;
    const Bytes text = ReadFile(Path("MSG\\" + area.AreaFileName.str() + ".MSG"));
    auto holds = [&](int byte) { return std::count(text.begin(), text.end(), byte) > 0; };
    const std::string name = area.AreaFileName.str();
    // A line ends with 175 and a message with 176 before 2.06; with 13
    // and 255 after RECAST2.
    EXPECT_EQ(holds(175), old()) << name;
    EXPECT_EQ(holds(176), old()) << name;
    EXPECT_EQ(holds(255), !old()) << name;
  }
}

TEST_P(SampleBoardTest, HasFreeAndDollarSlotsTimeAndFreeSectionsAndANestedDoorTable) {
  // Multisets, because the number of equal names is what counts here; a set would show a single
  // "*" however many slots are free.
  std::multiset<std::string> areaNames;
  for (const auto& area : Areas()) areaNames.insert(area.AreaName.str());
  EXPECT_EQ(areaNames.count("*"), 2u);
  EXPECT_EQ(areaNames.count("$"), 1u);

  std::multiset<std::string> sectionNames;
  std::set<std::string> dirs;
  for (const auto& section : Sections()) {
    sectionNames.insert(section.SectionName.str());
    dirs.insert(section.SectionDir.str());
  }
  EXPECT_EQ(sectionNames.count("*"), 2u);
  EXPECT_EQ(sectionNames.count("$"), 1u);
  EXPECT_TRUE(dirs.count("FILES\\TIME\\"));
  EXPECT_TRUE(dirs.count("FILES\\FREE\\"));

  std::vector<std::string> nested;
  for (const auto& door : ReadRecords<DoorRecord225>(Path("DOORMAIN.XBD")))
    if (door.DoorEntryType == 'd') nested.push_back(door.DoorEntryName.str());
  // An entry of type 'd' leads to the door table named after it, here GAMES.XBD. That table has no
  // such entry itself, so the nesting ends after one level.
  EXPECT_EQ(nested, std::vector<std::string>{"GAMES"});
  for (const auto& door : ReadRecords<DoorRecord225>(Path("GAMES.XBD"))) EXPECT_NE(door.DoorEntryType, 'd');
}

TEST_P(SampleBoardTest, BooleansAndLevelsArePlausible) {
  // Filled in by either branch, so that the check of the levels after them serves both versions.
  // Left at 0 it would fail there.
  Byte flagOneLevel = 0;
  if (old()) {
    const auto system = ReadRecords<SystemRecordPre206>(Path("BOARD.XBD"));
    EXPECT_TRUE(BooleansAreZeroOrOne(kSystemRecordPre206Layout, system));
    EXPECT_TRUE(
        BooleansAreZeroOrOne(kUserRecordPre206Layout, ReadRecords<UserRecordPre206>(Path("USER.XBD"))));
    // at() throws on an empty file, where an index would read beyond the records.
    flagOneLevel = system.at(0).FlagOneLevel;
    EXPECT_EQ(system.at(0).MessagePath.str(), "MSG\\");
    EXPECT_EQ(system.at(0).FileSectionPath.str(), "FILES\\");
  } else {
    const auto system = ReadRecords<SystemRecord206>(Path("BOARD.XBD"));
    EXPECT_TRUE(BooleansAreZeroOrOne(kSystemRecord206Layout, system));
    const auto users = ReadRecords<UserRecord206>(Path("USER.XBD"));
    EXPECT_TRUE(BooleansAreZeroOrOne(kUserRecord206Layout, users));
    flagOneLevel = system.at(0).FlagOneLevel;
    EXPECT_EQ(system.at(0).RepairByte, 255);
    EXPECT_EQ(system.at(0).RepairFlag.raw, 1);
    // These fields are checked for the newer layout only. Passwords are stored hashed, as decimal
    // digits, so a letter in one would mean that plain text was written.
    for (const UserRecord206& u : users) {
      const std::string password = u.UserPassword.str();
      EXPECT_TRUE(!password.empty() && password.find_first_not_of("0123456789") == std::string::npos)
          << u.UserTextA.str() << ": hashed password " << password;
      EXPECT_EQ(u.UserExtraBytes[0], 1);
      // The second extra byte follows UserSwitchC, 3 when it is set and 2 when not, so the two
      // fields must change together.
      EXPECT_EQ(u.UserExtraBytes[1], u.UserSwitchC.test() ? 3 : 2);
      EXPECT_LE(u.UserChoice, 7);
      EXPECT_NE(u.UserLettersB.str().find('I'), std::string::npos);
    }
  }
  // SampleContext picks one of these three levels by the seed, so the test accepts each of them
  // instead of fixing one.
  EXPECT_TRUE(flagOneLevel == 50 || flagOneLevel == 80 || flagOneLevel == 100) << int{flagOneLevel};
  EXPECT_TRUE(BooleansAreZeroOrOne(kMessageAreaRecord206Layout, Areas()));
  EXPECT_TRUE(BooleansAreZeroOrOne(kFileSectionRecord225Layout, Sections()));
}

INSTANTIATE_TEST_SUITE_P(Versions, SampleBoardTest,
                         ::testing::Values(BoardVersion::Pre206, BoardVersion::V225), [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, and each
                           // must differ from the others in the suite.
                           return info.param == BoardVersion::Pre206 ? "Pre206" : "V225";
                         });

}  // namespace
}  // namespace xbd::sample
