// The whole migration on a sample board: a pre-2.06 board from
// xbd-mkboard through RECAST1, RECAST2, HASHUSER, USERMEND, BRDMEND and
// CONVERT, run as an operator runs them, with the answers on standard
// input. Then the files are checked against the layouts: sizes, record
// counts and fields followed from the pre-2.06 board to 2.26.
//
// The programs run once for the whole suite; every test looks at the
// result from its own side.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "layouts/door_records.h"
#include "layouts/event_records.h"
#include "layouts/file_entry_record_225.h"
#include "layouts/file_entry_record_226.h"
#include "layouts/file_section_record_225.h"
#include "layouts/file_section_record_226.h"
#include "layouts/message_area_record_206.h"
#include "layouts/message_area_record_226.h"
#include "layouts/message_header_225.h"
#include "layouts/message_header_226.h"
#include "layouts/primary_index_record.h"
#include "layouts/protocol_records.h"
#include "layouts/system_record_206.h"
#include "layouts/system_record_226.h"
#include "layouts/system_record_pre206.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"
#include "layouts/user_record_pre206.h"
#include "patches/hash_password.h"
#include "sample/sample_board.h"
#include "testing/record_bytes.h"
#include "testing/sample_records.h"
#include "testing/test_boards.h"

namespace xbd::sample {
namespace {

namespace fs = std::filesystem;
using testing::HostName;
using testing::ReadRecords;
using xbd::testing::Bytes;
using xbd::testing::Exists;
using xbd::testing::ReadFile;
using xbd::testing::ReadText;
using xbd::testing::RunOptions;
using xbd::testing::RunResult;
using xbd::testing::TempDir;

// One program run: its name, its arguments and the whole text it finds on standard input. An empty
// input gives it no answers at all.
struct Step {
  const char* program;
  std::vector<std::string> args;
  const char* input;  // the operator's answers
};

// The order of the migration: the 2.06 upgrade, the field patches, then
// CONVERT ("no" to its stop question, Enter at its two pauses).
const Step kSteps[] = {
    {"xbd-recast1", {"/Y"}, ""}, {"xbd-recast2", {"/M"}, ""}, {"xbd-hashuser", {}, "y\n"},
    {"xbd-usermend", {}, ""},    {"xbd-brdmend", {}, ""},     {"xbd-convert", {}, "n\n\n\n"},
};

// Gives the pre-2.06 and the 2.25 board the same seed and counts, so that they can be compared
// file by file. The tests repeat numbers that follow from these: 7 areas less slots 3, 6 and 7
// leave 4 with files, and 8 sections less 3, 7 and 8 leave 5. Change a count here and those
// numbers change too.
SampleBoardOptions PipelineOptions(BoardVersion version) {
  SampleBoardOptions options;
  options.version = version;
  options.users = 12;
  options.areas = 7;  // "$" at 3, free slots at 6 and 7
  options.messages = 5;
  options.sections = 8;  // "$" at 3, free sections at 7 and 8
  options.seed = 26;
  return options;
}

// The places and results of one migration, kept together so that they are made and dropped as one.
struct Migration {
  // Has to stay the first member: members are initialised in the order of declaration, and the
  // paths below are built from it.
  TempDir dir;
  std::string original = dir / "original";       // the pre-2.06 board as written
  std::string board = dir / "board";             // the board the programs ran on
  std::string upgraded = dir / "after-brdmend";  // a copy before CONVERT ran
  std::string sample225 = dir / "sample-225";    // xbd-mkboard's 2.25 board, same seed
  // Keyed by the program name as kSteps spells it.
  std::map<std::string, RunResult> runs;
};

// Shares one finished migration among the tests, which reach it through the static helpers below.
// The tests may run in any order and read the same files, so none of them may change a board.
class WholeMigration : public ::testing::Test {
 protected:
  // GoogleTest calls this once, before the first test of the suite. A failed ASSERT returns from
  // here, so the programs do not run when a sample board could not be written.
  static void SetUpTestSuite() {
    migration_ = std::make_unique<Migration>();
    Migration& m = *migration_;
    // The same options are written to two directories: the programs change one, and the other
    // stays as the state to compare with.
    ASSERT_EQ(WriteSampleBoard(m.original, PipelineOptions(BoardVersion::Pre206)), "");
    ASSERT_EQ(WriteSampleBoard(m.board, PipelineOptions(BoardVersion::Pre206)), "");
    ASSERT_EQ(WriteSampleBoard(m.sample225, PipelineOptions(BoardVersion::V225)), "");
    for (const Step& step : kSteps) {
      // The copy has to be made right before CONVERT, which renames and rewrites files in place.
      // The name is wrapped in a string because == on two char pointers would compare addresses
      // and not text.
      if (std::string(step.program) == "xbd-convert")
        fs::copy(m.board, m.upgraded, fs::copy_options::recursive);
      RunOptions options;
      options.args = step.args;
      options.input = step.input;
      // Only stores the result. A failed step does not stop the later ones; the status is checked
      // in EveryProgramEndsWithStatusZeroAndItsClosingScreen, the first place to look when many
      // tests fail at once.
      m.runs[step.program] = xbd::testing::Run(step.program, m.board, options);
    }
  }
  // Drops the boards when the suite ends and not at program exit, when static objects are
  // destroyed.
  static void TearDownTestSuite() { migration_.reset(); }

  // Hands out a const reference, so tests cannot change the paths or the stored results.
  static const Migration& m() { return *migration_; }
  // Takes a DOS name with backslashes, such as MSG\MSG.XBD, and gives the path of that file on the
  // untouched board; Final does the same for the migrated one.
  static std::string Original(const std::string& dosName) { return HostName(m().original, dosName); }
  static std::string Final(const std::string& dosName) { return HostName(m().board, dosName); }
  // at() throws for a program that was not run, where operator[] would add an empty result and
  // could not be used on a const map.
  static const RunResult& RunOf(const std::string& program) { return m().runs.at(program); }

  // The names Primary.ndx gives user `number` by `slot`, as CONVERT looks
  // them up: 'M' for messages, 'F' for file sections.
  static std::string LookedUpName(char kind, std::int16_t number, Byte slot) {
    // Reads the index of the original board, so the expected names do not depend on what the
    // programs under test wrote.
    const auto index = ReadRecords<PrimaryIndexRecord>(Original("PRIMARY.NDX"));
    // User numbers count from 1. With 12 users, 12 reads index[11], while 0 and 13 belong to
    // nobody and give the fixed text for the kind.
    if (number < 1 || number > static_cast<int>(index.size()))
      return kind == 'M' ? "ALL USERS" : "<not found>";
    const PrimaryIndexRecord& names = index[static_cast<std::size_t>(number - 1)];
    // A slot that is out of range or empty falls back to slot 0, the user name. A record that
    // refers to a handle the user does not have is therefore expected to show the user name.
    if (slot < kNameSlotCount && names.NameSlots[slot].length != 0) return names.NameSlots[slot].str();
    return names.NameSlots[0].str();
  }

  // The 2.06 type fits the pre-2.06 board here: the area test expects CONVERT to keep this very
  // file as MSG.225, so the steps before it must leave it unchanged.
  static std::vector<MessageAreaRecord206> OldAreas() {
    return ReadRecords<MessageAreaRecord206>(Original("MSG\\MSG.XBD"));
  }
  // Read with the 2.25 type for the same reason: MAINFILE.225 is expected to equal the original
  // file.
  static std::vector<FileSectionRecord225> OldSections() {
    return ReadRecords<FileSectionRecord225>(Original("FILES\\MAINFILE.XBD"));
  }

 private:
  static std::unique_ptr<Migration> migration_;
};

// Empty until SetUpTestSuite fills it, so m() must not be called before that, for example from
// another static initialiser.
std::unique_ptr<Migration> WholeMigration::migration_;

// Entries named "*" (free) or "$" have no files of their own, so the tests skip the file checks
// for them.
bool HasFiles(const std::string& name) { return name != "*" && name != "$"; }

// Each first record's record of a file, for the fields the tests follow.
template <typename Record>
Record Only(const std::vector<Record>& records) {
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // a record. An empty file gives a default record, so that records[0] is not read past the end.
  EXPECT_EQ(records.size(), 1u);
  return records.empty() ? Record{} : records[0];
}

// ---- The programs as the operator sees them ----

TEST_F(WholeMigration, EveryProgramEndsWithStatusZeroAndItsClosingScreen) {
  // Texts each program has to show, looked for anywhere in its output and in no fixed order. A
  // step added to kSteps needs an entry here too, as at() throws without one.
  const std::map<std::string, std::vector<std::string>> closing = {
      {"xbd-recast1", {"BOARD.XBD converted", "USER.XBD converted"}},
      {"xbd-recast2", {"Converting General Discussion", "Converting Sysop Feedback"}},
      {"xbd-hashuser", {"Did you just make a backup copy of your user file? ", "Upgrade complete!"}},
      {"xbd-usermend", {"Done."}},
      {"xbd-brdmend", {"Done!  You may now delete BRDMEND.EXE."}},
      {"xbd-convert", {"All Done!", "Conversion complete.", "Press <ENTER> to continue ==> "}},
  };
  for (const Step& step : kSteps) {
    const RunResult& run = RunOf(step.program);
    // Tells a run that hung or was killed apart from one that ended by itself with a wrong status.
    EXPECT_FALSE(run.timedOut || run.signaled) << step.program;
    EXPECT_EQ(run.status, 0) << step.program << ":\n" << run.out;
    // Looked for separately, so the message is noticed even if the run ended with status 0.
    EXPECT_EQ(run.out.find("Runtime error"), std::string::npos) << step.program << ":\n" << run.out;
    for (const std::string& line : closing.at(step.program))
      EXPECT_NE(run.out.find(line), std::string::npos) << step.program << " shows \"" << line << "\":\n"
                                                       << run.out;
  }
  // The closing texts are only searched for and would be found beside an error report as well, so
  // its absence needs a check of its own.
  EXPECT_EQ(RunOf("xbd-convert").out.find("Errors have occurred"), std::string::npos);
}

// ---- Before CONVERT: the 2.06 upgrade and the patches ----

TEST_F(WholeMigration, TheUpgradeLeavesTheBoardThatMkboardWritesFor225) {
  // xbd-mkboard --layout 225 writes what RECAST1, RECAST2, HASHUSER,
  // USERMEND and BRDMEND leave of its pre-2.06 board of the same seed.
  std::size_t compared = 0;
  // Walks the 2.25 sample and not the upgraded board, so files that only the upgrade leaves
  // behind, such as BOARD.OLD and USER.OLD, do not count as differences.
  for (const auto& entry : fs::recursive_directory_iterator(m().sample225)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), m().sample225).string();
    EXPECT_EQ(ReadFile(m().upgraded + "/" + name), ReadFile(entry.path().string())) << name;
    ++compared;
  }
  // Without a lower bound the test would pass on an empty sample, having compared nothing.
  EXPECT_GT(compared, 30u);
  // RECAST1 kept the pre-2.06 files.
  EXPECT_EQ(ReadFile(m().upgraded + "/BOARD.OLD"), ReadFile(Original("BOARD.XBD")));
  EXPECT_EQ(ReadFile(m().upgraded + "/USER.OLD"), ReadFile(Original("USER.XBD")));
}

TEST_F(WholeMigration, MessageTextsHaveTheLineEndsOf206) {
  int areas = 0;
  for (const auto& area : OldAreas()) {
    if (!HasFiles(area.AreaName.str())) continue;
    const std::string name = "MSG\\" + area.AreaFileName.str() + ".MSG";
    Bytes expected = ReadFile(Original(name));
    // The original has to contain byte 175. Otherwise the replacement below would change nothing
    // and the comparison would say nothing about the line ends.
    ASSERT_NE(std::count(expected.begin(), expected.end(), 175), 0) << name;
    // Builds the expected text from the original: 175 becomes 13, the carriage return, and 176
    // becomes 255. Neither call produces a byte the other one looks for, so their order does not
    // matter.
    std::replace(expected.begin(), expected.end(), std::uint8_t{175}, std::uint8_t{13});
    std::replace(expected.begin(), expected.end(), std::uint8_t{176}, std::uint8_t{255});
    EXPECT_EQ(ReadFile(Final(name)), expected) << name << ": RECAST2 rewrote it and CONVERT left it alone";
    ++areas;
  }
  // 7 areas less the "$" area at 3 and the free slots 6 and 7; shows that the loop did not skip
  // them all.
  EXPECT_EQ(areas, 4);
}

// ---- After CONVERT: every layout of 2.26 ----

TEST_F(WholeMigration, SystemRecordReaches226) {
  // Compares the first layout directly with the last. When a field differs here,
  // TheUpgradeLeavesTheBoardThatMkboardWritesFor225 helps to tell whether the upgrade or CONVERT
  // lost it.
  const SystemRecordPre206 old = Only(ReadRecords<SystemRecordPre206>(Original("BOARD.XBD")));
  const SystemRecord226 now = Only(ReadRecords<SystemRecord226>(Final("BOARD.XBD")));
  EXPECT_EQ(now.TextA.str(), old.TextA.str());
  EXPECT_EQ(now.TextB.str(), old.TextB.str());
  EXPECT_EQ(now.LongA, old.LongA.get());
  // The one text of the pre-2.06 record is expected in the second of the twin blocks.
  EXPECT_EQ(now.TwinBlocks[1].TwinTextA.str(), old.TwinTextA.str());
  EXPECT_EQ(now.TextH.str(), old.TextH.str());
  EXPECT_EQ(now.RepairByte, 255);  // BRDMEND's repair, carried
  EXPECT_EQ(now.FlagOneLevel, old.FlagOneLevel);
  // PipelineOptions sets no path, so this is the default directory of the sample board.
  EXPECT_EQ(now.FileSectionPath.str(), "FILES\\");
  EXPECT_EQ(now.TextV.str(), old.TextV.str());
  // The record of each version is kept: 2.25 as BOARD.225, pre-2.06 as
  // BOARD.OLD.
  EXPECT_EQ(ReadFile(Final("BOARD.225")), ReadFile(m().upgraded + "/BOARD.XBD"));
  EXPECT_EQ(ReadFile(Final("BOARD.OLD")), ReadFile(Original("BOARD.XBD")));
}

TEST_F(WholeMigration, UsersReach226WithTheirNamesAndHashedPasswords) {
  const auto old = ReadRecords<UserRecordPre206>(Original("USER.XBD"));
  const auto now = ReadRecords<UserRecord226>(Final("USER.XBD"));
  ASSERT_EQ(old.size(), 12u);
  // Has to hold before the loop, which uses one index for both lists.
  ASSERT_EQ(now.size(), old.size());
  for (std::size_t n = 0; n < old.size(); ++n) {
    // Names the user by number and text, since a failure inside the loop would not tell which
    // record it came from.
    const std::string who = "user " + std::to_string(n + 1) + " " + old[n].UserTextA.str();
    EXPECT_EQ(now[n].UserTextA.str(), old[n].UserTextA.str()) << who;
    // The original board still holds the password as text, so the expected hash is computed here
    // from that text and compared with what the programs stored.
    EXPECT_EQ(now[n].UserPassword.str(), HashPassword(old[n].UserPassword.view())) << who;
    for (std::size_t slot = 0; slot < 11; ++slot)
      EXPECT_EQ(now[n].UserTextSlots[slot].str(), old[n].UserTextSlots[slot].str())
          << who << " slot " << slot;
    EXPECT_EQ(now[n].UserTextF.str(), old[n].UserTextF.str()) << who;
    EXPECT_EQ(now[n].UserLevel, old[n].UserLevel) << who;
    EXPECT_EQ(now[n].UserIntTable[0], old[n].UserIntTable[0]) << who;
    // A mark byte of 1 gives code 3, any other value gives 2.
    EXPECT_EQ(now[n].UserExtraCode, old[n].UserMarkByte == 1 ? 3 : 2) << who << ": USERMEND's table, carried";
  }
  // USER.225 is compared with the copy made before CONVERT ran, USER.OLD with the board as first
  // written: each backup belongs to a different step.
  EXPECT_EQ(ReadFile(Final("USER.225")), ReadFile(m().upgraded + "/USER.XBD"));
  EXPECT_EQ(ReadFile(Final("USER.OLD")), ReadFile(Original("USER.XBD")));
}

TEST_F(WholeMigration, ProgramFilesAreRenamedOutOfTheWay) {
  // XBD.EXE and XBD.OVR differ only in the extension, so their new names take it into the base
  // name; both would otherwise be XBD.225. The longer names drop .EXE.
  const std::map<std::string, std::string> renamed = {
      {"XBD.EXE", "XBDEXE.225"},        {"XBD.OVR", "XBDOVR.225"},        {"XBDDSORT.EXE", "XBDDSORT.225"},
      {"XBDFSORT.EXE", "XBDFSORT.225"}, {"XBDHSORT.EXE", "XBDHSORT.225"}, {"XBDPURGE.EXE", "XBDPURGE.225"},
      {"XBDEXPRT.EXE", "XBDEXPRT.225"}, {"XBDIMPRT.EXE", "XBDIMPRT.225"}, {"XBDUSER.EXE", "XBDUSER.225"},
  };
  for (const auto& [from, to] : renamed) {
    // Gone under the old name and equal byte for byte under the new one: renamed, not copied or
    // rewritten.
    EXPECT_FALSE(Exists(Final(from))) << from;
    EXPECT_EQ(ReadFile(Final(to)), ReadFile(Original(from))) << from << " as " << to;
  }
  // These three are not in the table above and have to keep both name and content.
  for (const char* kept : {"XBDFCNT.EXE", "XBDPATH.EXE", "DOSSHELL.BAT"})
    EXPECT_EQ(ReadFile(Final(kept)), ReadFile(Original(kept))) << kept;
}

// The steps below are CONVERT's message area, file section, event and
// door conversions: the whole 2.26 board.

TEST_F(WholeMigration, MessageAreasAndHeadersReach226) {
  const auto old = OldAreas();
  ASSERT_EQ(old.size(), 7u);
  // The converted area file ends in the main directory, with 250 slots.
  const auto now = ReadRecords<MessageAreaRecord226>(Final("MSG.XBD"));
  // The new file has 250 slots however many areas there were, so here 243 are added after the 7
  // old ones.
  ASSERT_EQ(now.size(), 250u);
  // The area file moves up from the message directory, so nothing may remain under its old path.
  EXPECT_FALSE(Exists(Final("MSG\\MSG.XBD")));
  EXPECT_EQ(ReadFile(Final("MSG\\MSG.225")), ReadFile(Original("MSG\\MSG.XBD")));
  for (std::size_t i = 0; i < now.size(); ++i) {
    const std::string where = "area " + std::to_string(i + 1);
    // Checked before the loop branches, because free slots carry the directory as well.
    EXPECT_EQ(now[i].AreaMessageDir.str(), "MSG\\") << where;
    // Slots 8 to 250 have no old record to compare with: they are free, and numbered by their
    // position from 1.
    if (i >= old.size()) {
      EXPECT_EQ(now[i].AreaName.str(), "*") << where;
      EXPECT_EQ(now[i].AreaNumber, i + 1) << where;
      continue;
    }
    EXPECT_EQ(now[i].AreaName.str(), old[i].AreaName.str()) << where;
    EXPECT_EQ(now[i].AreaFileName.str(), old[i].AreaFileName.str()) << where;
    // The old record refers to a user by number and slot, the new one stores the name itself.
    EXPECT_EQ(now[i].AreaUserName.str(), LookedUpName('M', old[i].AreaUserNumber, old[i].AreaUserSlot))
        << where;
    // Without a header file there is no first message to take a date from, so a fixed date stands
    // there, written with slashes and not with the dashes of the other areas.
    if (!HasFiles(old[i].AreaName.str())) {
      EXPECT_EQ(now[i].AreaDate.str(), "01/01/80") << where << " has no header file";
      continue;
    }
    const std::string base = "MSG\\" + old[i].AreaFileName.str();
    const auto oldHeaders = ReadRecords<MessageHeader225>(Original(base + ".HDR"));
    // The converted headers keep the file name; the old records move to the same name with .225.
    const auto headers = ReadRecords<MessageHeader226>(Final(base + ".HDR"));
    // 5 messages in each area come from PipelineOptions. Record 0 is read below, so the count has
    // to hold first.
    ASSERT_EQ(oldHeaders.size(), 5u) << where;
    ASSERT_EQ(headers.size(), oldHeaders.size()) << where;
    EXPECT_EQ(ReadFile(Final(base + ".225")), ReadFile(Original(base + ".HDR"))) << where;
    // The area is dated by its first message: 03/15/1991 gives 03-15-91.
    const std::string date = oldHeaders[0].MessageDate.str();
    // Takes characters 0-1, 3-4 and 8-9 of the old date, which drops the century: "03", "15" and
    // "91".
    EXPECT_EQ(now[i].AreaDate.str(), date.substr(0, 2) + "-" + date.substr(3, 2) + "-" + date.substr(8, 2))
        << where;
    for (std::size_t j = 0; j < headers.size(); ++j) {
      const MessageHeader225& o = oldHeaders[j];
      EXPECT_EQ(headers[j].MessageDate.str(), o.MessageDate.str()) << where << " message " << j + 1;
      EXPECT_EQ(headers[j].HeaderTextB.str(), o.HeaderTextB.str()) << where << " message " << j + 1;
      // A sender or receiver number outside the index is expected as "ALL USERS", as LookedUpName
      // gives it for messages.
      EXPECT_EQ(headers[j].FromName.str(), LookedUpName('M', o.FromUserNumber, o.FromSlot)) << where;
      EXPECT_EQ(headers[j].ToName.str(), LookedUpName('M', o.ToUserNumber, o.ToSlot)) << where;
      EXPECT_EQ(headers[j].HeaderWordList[0], o.HeaderWordList[0]) << where;
    }
  }
}

TEST_F(WholeMigration, FileSectionsAndTransferFilesReach226) {
  // Two switches of the system record become bits in the flags of each section, so the old system
  // record is needed for the expected values.
  const SystemRecordPre206 system = Only(ReadRecords<SystemRecordPre206>(Original("BOARD.XBD")));
  const auto old = OldSections();
  const auto now = ReadRecords<FileSectionRecord226>(Final("FILES\\MAINFILE.XBD"));
  ASSERT_EQ(old.size(), 8u);
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(ReadFile(Final("FILES\\MAINFILE.225")), ReadFile(Original("FILES\\MAINFILE.XBD")));
  int transferFiles = 0;
  for (std::size_t i = 0; i < old.size(); ++i) {
    const std::string where = "section " + std::to_string(i + 1) + " " + old[i].SectionName.str();
    EXPECT_EQ(now[i].SectionName.str(), old[i].SectionName.str()) << where;
    EXPECT_EQ(now[i].SectionDir.str(), old[i].SectionDir.str()) << where;
    // For sections, a number outside the index is expected as "<not found>".
    EXPECT_EQ(now[i].SectionUserName.str(),
              LookedUpName('F', old[i].SectionUserNumber, old[i].SectionUserSlot))
        << where;
    const std::string dir = old[i].SectionDir.str();
    // The old record has no field for these two: they are read from the directory name, where
    // "\TIME" or "\FREE" may stand anywhere.
    const bool time = dir.find("\\TIME") != std::string::npos;
    const bool free = dir.find("\\FREE") != std::string::npos;
    // Each bit has its own source, except that \TIME sets both 0x08 and 0x10 while \FREE sets only
    // 0x08. With the section's switch on and both system switches off, a \TIME directory gives
    // 0x01 + 0x08 + 0x10 = 0x19 and a \FREE one 0x09.
    const int flags =
        (old[i].SectionSwitchA.raw == 1 ? 0x01 : 0) | (system.SectionBitOne.raw == 1 ? 0x02 : 0) |
        (system.SectionBitTwo.raw == 1 ? 0x04 : 0) | (time || free ? 0x08 : 0) | (time ? 0x10 : 0);
    EXPECT_EQ(now[i].SectionFlags, flags) << where;
    // Names, directory and flags are checked for free and "$" sections too; only the transfer file
    // is left out, as they have none.
    if (!HasFiles(old[i].SectionName.str())) continue;

    // Joined without a separator, so the directory in the record has to end in a backslash.
    const std::string base = dir + old[i].SectionFileName.str();
    const auto oldEntries = ReadRecords<FileEntryRecord225>(Original(base + ".XBD"));
    const auto entries = ReadRecords<FileEntryRecord226>(Final(base + ".XBD"));
    ASSERT_EQ(entries.size(), oldEntries.size()) << where;
    EXPECT_EQ(ReadFile(Final(base + ".225")), ReadFile(Original(base + ".XBD"))) << where;
    for (std::size_t k = 0; k < entries.size(); ++k) {
      EXPECT_EQ(entries[k].EntryFileName.str(), oldEntries[k].EntryFileName.str()) << where;
      // Slot 0 is passed for each entry, so the user name is expected here and not a handle.
      EXPECT_EQ(entries[k].EntryUserName.str(), LookedUpName('F', oldEntries[k].EntryUserNumber, 0)) << where;
      EXPECT_EQ(entries[k].EntryValueA, oldEntries[k].EntryValueA) << where;
    }
    ++transferFiles;
  }
  // 8 sections less the "$" section at 3 and the free ones at 7 and 8.
  EXPECT_EQ(transferFiles, 5);
}

TEST_F(WholeMigration, EventsProtocolsAndDoorTablesReach226) {
  // Each record is the old one followed by the bytes 2.26 adds, zero.
  auto expectLengthened = [](const std::string& name, std::size_t oldSize, std::size_t newSize,
                             std::size_t records) {
    // A failed ASSERT leaves only this lambda, so the remaining files are still checked.
    const Bytes old = ReadFile(Original(name + ".XBD"));
    const Bytes now = ReadFile(Final(name + ".XBD"));
    ASSERT_EQ(old.size(), records * oldSize) << name;
    ASSERT_EQ(now.size(), records * newSize) << name;
    for (std::size_t r = 0; r < records; ++r) {
      // Record r starts at r times the record size of its own file. If 10 bytes grew to 12, record
      // 2 would start at 20 in the old file and at 24 in the new one, with its added bytes at 34
      // and 35.
      EXPECT_TRUE(std::equal(old.begin() + static_cast<long>(r * oldSize),
                             old.begin() + static_cast<long>((r + 1) * oldSize),
                             now.begin() + static_cast<long>(r * newSize)))
          << name << " record " << r;
      EXPECT_TRUE(std::all_of(now.begin() + static_cast<long>(r * newSize + oldSize),
                              now.begin() + static_cast<long>((r + 1) * newSize),
                              [](std::uint8_t b) { return b == 0; }))
          << name << " record " << r;
    }
    EXPECT_EQ(ReadFile(Final(name + ".225")), old) << name;
  };
  // The last number is the count of records xbd-mkboard puts in that file; a change to the sample
  // board has to be followed here.
  expectLengthened("EVENT", sizeof(EventRecord225), sizeof(EventRecord226), 4);
  expectLengthened("PROTO", sizeof(ProtocolRecord225), sizeof(ProtocolRecord226), 5);
  expectLengthened("DOORMAIN", sizeof(DoorRecord225), sizeof(DoorRecord226), 5);
  expectLengthened("DOORFILE", sizeof(DoorRecord225), sizeof(DoorRecord226), 2);
  expectLengthened("DOORSYSM", sizeof(DoorRecord225), sizeof(DoorRecord226), 2);
  expectLengthened("DOORSYSF", sizeof(DoorRecord225), sizeof(DoorRecord226), 1);
  expectLengthened("GAMES", sizeof(DoorRecord225), sizeof(DoorRecord226), 3);  // named by DOORMAIN
}

TEST_F(WholeMigration, TheLogTellsEveryStepConverted) {
  const std::string log = ReadText(Final("CONVERT.LOG"));
  // These texts are looked for first, because the count of successes below would not show why a
  // step is missing.
  EXPECT_EQ(log.find("File not found!!"), std::string::npos) << log;
  EXPECT_EQ(log.find("Unable to"), std::string::npos) << log;
  std::size_t successes = 0;
  // Each search starts one character past the last hit, so every occurrence is counted once; find
  // returns npos when there are no more.
  for (std::size_t at = log.find("Conversion successful.\r\n"); at != std::string::npos;
       at = log.find("Conversion successful.\r\n", at + 1))
    ++successes;
  // BOARD, USER, MSG, four header files, MAINFILE, five transfer section
  // files, EVENT, PROTO, four door tables and the nested GAMES.
  EXPECT_EQ(successes, 2u + 1 + 4 + 1 + 5 + 1 + 1 + 4 + 1) << log;
  // The comparison is case-sensitive: the log has this file name in lower case, though the tests
  // open it in upper case.
  EXPECT_NE(log.find("Renaming " + std::string("MSG\\msg.xbd") + " --> MSG\\msg.225"), std::string::npos)
      << log;
}

TEST_F(WholeMigration, TheFileTableShowsEachFileBeforeAndAfter) {
  RunOptions options;
  // The first directory is the board before, the second the board after. Their order decides which
  // pair of columns each one fills.
  options.args = {m().original, m().board};
  const RunResult run = xbd::testing::Run("xbd-board-files", m().dir.path(), options);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = xbd::testing::SplitLines(run.out, "\n");
  EXPECT_EQ(lines.at(0), "Layouts: pre-2.06 before, 2.26 after");
  // Finds a row by its name followed by a blank at the start of the line, so "MSG.XBD" does not
  // match the row of "MSG/MSG.XBD". A missing row gives a text that fails the comparison and shows
  // up in the message.
  auto row = [&](const std::string& name) {
    for (const std::string& line : lines)
      if (line.rfind(name + " ", 0) == 0) return line.substr(name.size());
    return std::string("(no row)");
  };
  auto spaced = [](std::string text) {  // the row's cells, one blank apart
    std::string out;
    // Drops leading blanks and shortens runs of them to one, so "  919   12" becomes "919 12" and
    // the column widths do not matter.
    for (char c : text)
      if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    return out;
  };
  // The cells are record size and record count before, then the same after; "- -" stands for a
  // board without that file.
  EXPECT_EQ(spaced(row("USER.XBD")), "919 12 1920 12");
  EXPECT_EQ(spaced(row("USER.OLD")), "- - 919 12");
  // The two area rows mirror the move: 7 records of 272 bytes below MSG before, 250 records of 384
  // bytes in the main directory after.
  EXPECT_EQ(spaced(row("MSG/MSG.XBD")), "272 7 - -");
  EXPECT_EQ(spaced(row("MSG.XBD")), "- - 384 250");
  // A program file has no records, so its row gives the size in bytes. The cells after are empty
  // because CONVERT renamed it.
  EXPECT_EQ(spaced(row("XBD.EXE")),
            "- " + std::to_string(ReadFile(Original("XBD.EXE")).size()) + " bytes - -");
}

}  // namespace
}  // namespace xbd::sample
