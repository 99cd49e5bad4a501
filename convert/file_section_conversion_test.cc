// End to end: the file section step of xbd-convert over small generated
// boards, every new section and entry record checked byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layouts/file_entry_record_226.h"
#include "layouts/file_section_record_226.h"
#include "layouts/message_header_226.h"
#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using namespace testing;
using namespace xbd::testing;

// The record a section should become, built without BuildSection. The user name and the flags are
// passed in, so that each test states the results of the lookup and of the bit rules itself.
FileSectionRecord226 ExpectedSection(const FileSectionRecord225& o, const std::string& userName, Byte flags) {
  FileSectionRecord226 e;
  ZeroRecord(e);
  e.SectionWordA = o.SectionWordA;
  e.SectionName = o.SectionName.view();
  e.SectionUserNumber = o.SectionUserNumber;
  e.SectionUserName = userName;
  e.SectionDate = "01-01-80";
  e.SectionDir = o.SectionDir.view();
  e.SectionFileName = o.SectionFileName.view();
  e.SectionWordB = o.SectionWordB;
  e.SectionTextA = o.SectionTextA.view();
  e.SectionFlags = flags;
  e.SectionByteA = o.SectionByteA;
  return e;
}

// Does the same for an entry. Fields not assigned here are expected to be zero, because the record
// is cleared first.
FileEntryRecord226 ExpectedEntry(const FileEntryRecord225& o, const std::string& userName, Byte flags) {
  FileEntryRecord226 e;
  ZeroRecord(e);
  e.EntryFileName = o.EntryFileName.view();
  e.EntryWordA = o.EntryWordA;
  e.EntryTextA = o.EntryTextA.view();
  e.EntryLines[0] = o.EntryLines[0].view();
  e.EntryLines[1] = o.EntryLines[1].view();
  e.EntryUserName = userName;
  e.EntryValueA = o.EntryValueA;
  e.EntryFlags = flags;
  e.EntryTextB = o.EntryTextB.view();
  e.EntryValueB = o.EntryValueB;
  return e;
}

TEST(FileSectionStepTest, SectionsAndEntriesConvertFieldByField) {
  TempDir board;
  BoardPaths paths;
  paths.sectionBitOne = 1;
  paths.sectionBitTwo = 2;  // toggles a clear bit: set
  WriteCleanBoardWithAllFiles(board.path(), paths);
  // FILES/FREE comes before FILES/FREE/TIME because the parent has to exist first.
  for (const char* dir : {"FILES/TIME", "FILES/FREE", "FILES/FREE/TIME", "FILES/GAMES"})
    xbd::testing::MakeDirectory(board / dir);

  std::vector<FileSectionRecord225> old = {
      // The words count only after a backslash.
      SampleSection(1, "*", "FILES\\CAREFREE\\", "STAR"),
      SampleSection(2, "$", "FILES\\OVERTIME\\", "DOLLAR"),
      SampleSection(3, "GAMES", "FILES\\TIME\\", "GAMES"),
      SampleSection(4, "FREEBIES", "FILES\\FREE\\", "FREEBIES"),
      SampleSection(5, "BOTH", "FILES\\FREE\\TIME\\", "BOTH"),
      SampleSection(6, "*lower", "FILES\\time\\", "LOWER"),  // not exactly "*"
      // No closing backslash: FILES\GAMESGAMES.xbd, which does not exist.
      SampleSection(7, "NOSLASH", "FILES\\GAMES", "GAMES"),
  };
  // Switch value 1 sets bit 0, which with the board's bits 1 and 2 and the "\TIME" bits 3 and 4
  // gives 0x1F.
  old[2].SectionSwitchA.raw = 1;
  // User number 0 belongs to nobody, so the name becomes "<not found>".
  old[2].SectionUserNumber = 0;
  // Value 2 toggles the clear bit 0, so it ends up set: 0x0F together with bits 1, 2 and 3.
  old[3].SectionSwitchA.raw = 2;
  old[3].SectionUserNumber = 2;
  old[3].SectionUserSlot = 4;  // empty: slot 0
  // Value 3 leaves bit 0 as it was, clear, so this section ends with 0x1E.
  old[4].SectionSwitchA.raw = 3;
  // Here slot 4 does hold a name, so "THE BOSS" is expected where the sample sections with their
  // own slot give "SYSOP".
  old[4].SectionUserSlot = 4;
  // One past the last user of the index, the nearest number that must not be found.
  old[5].SectionUserNumber = kIndexUsers + 1;
  // The ten extra bytes are less than one 79-byte record and must not become an eighth section.
  WriteRecords(board / "FILES/MAINFILE.XBD", old, Bytes(10, 'q'));

  // These files exist under the very names that the "*" and "$" sections lead to, so they stay
  // unchanged only if those sections are skipped.
  Bytes untouched = PatternBytes(122, 5);
  xbd::testing::WriteFile(board / "FILES/STAR.XBD", untouched);
  xbd::testing::WriteFile(board / "FILES/DOLLAR.XBD", untouched);
  // This is the file that section NOSLASH would reach if a backslash were added to its directory.
  xbd::testing::WriteFile(board / "FILES/GAMES/GAMES.XBD", untouched);
  std::vector<FileEntryRecord225> games = {SampleEntry(1), SampleEntry(2), SampleEntry(3), SampleEntry(4)};
  games[0].EntryValueA = 255;
  games[0].EntrySwitchA.raw = 1;  // offset 110: bit 0
  games[1].EntrySwitchB.raw = 1;  // offset 109: bit 1
  // Value 2 toggles bit 2 on, so that this entry ends with bits 1 and 2, 0x06.
  games[1].EntrySwitchC.raw = 2;
  games[2].EntryUserNumber = 0;
  // 7 is neither 0, 1 nor 2, so it changes nothing and the flags stay 0x00.
  games[2].EntrySwitchA.raw = 7;
  games[3].EntryUserNumber = 2;
  WriteRecords(board / "FILES/TIME/GAMES.XBD", games);
  // LOWER is written under FILES/TIME although its section says "FILES\time\": the file must be
  // found whatever the case, while the directory word must not match.
  for (const char* file : {"FILES/FREE/FREEBIES.XBD", "FILES/FREE/TIME/BOTH.XBD", "FILES/TIME/LOWER.XBD"})
    WriteRecords(board / file, std::vector<FileEntryRecord225>{SampleEntry(9)});

  RunResult run = RunConvert(board.path());
  // A single counted error; the other sections' files are converted all the same.
  EXPECT_EQ(run.status, 1) << run.out;  // NOSLASH

  std::vector<FileSectionRecord226> sections =
      ReadRecords<FileSectionRecord226>(board / "FILES/MAINFILE.XBD");
  // The loop below indexes both lists, so a wrong count has to end the test here.
  ASSERT_EQ(sections.size(), old.size());
  // Each value is a sum: 0x06 from the board for all sections, 0x01 from the section's own switch,
  // 0x08 for "\FREE" and 0x18 for "\TIME". Section 2 has 0x06 + 0x01 + 0x18 = 0x1F.
  struct Expected {
    const char* userName;
    Byte flags;
  } expected[] = {
      {"SYSOP", 0x06},    {"SYSOP", 0x06},       {"<not found>", 0x1F}, {"SECOND USER", 0x0F},
      {"THE BOSS", 0x1E}, {"<not found>", 0x06}, {"SYSOP", 0x06},
  };
  for (std::size_t i = 0; i < old.size(); ++i)
    EXPECT_TRUE(SameRecord(kFileSectionRecord226Layout,
                           ExpectedSection(old[i], expected[i].userName, expected[i].flags), sections[i]))
        << "section " << i;

  std::vector<FileEntryRecord226> entries = ReadRecords<FileEntryRecord226>(board / "FILES/TIME/GAMES.XBD");
  ASSERT_EQ(entries.size(), 4u);
  // Only the first two entries have switches that set anything; the 7 of the third and the
  // untouched switches of the fourth both give 0x00.
  FileEntryRecord226 entriesExpected[] = {
      ExpectedEntry(games[0], "SYSOP", 0x01),
      ExpectedEntry(games[1], "SYSOP", 0x06),
      ExpectedEntry(games[2], "<not found>", 0x00),
      ExpectedEntry(games[3], "SECOND USER", 0x00),
  };
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(SameRecord(kFileEntryRecord226Layout, entriesExpected[i], entries[i])) << "entry " << i;
  // ExpectedEntry fills this field by plain assignment, so a value altered by that assignment
  // could go unnoticed in the comparison above. Here the number itself is checked.
  EXPECT_EQ(entries[0].EntryValueA.get(), 255);
  EXPECT_EQ(ReadFile(board / "FILES/TIME/GAMES.225"), xbd::testing::ToBytes(games));
  // One entry of the new layout is 205 bytes, so each of these files was converted exactly once.
  for (const char* file : {"FILES/FREE/FREEBIES.XBD", "FILES/FREE/TIME/BOTH.XBD", "FILES/TIME/LOWER.XBD"})
    EXPECT_EQ(ReadFile(board / file).size(), 205u) << file;

  EXPECT_EQ(ReadFile(board / "FILES/STAR.XBD"), untouched);
  EXPECT_EQ(ReadFile(board / "FILES/DOLLAR.XBD"), untouched);
  EXPECT_EQ(ReadFile(board / "FILES/GAMES/GAMES.XBD"), untouched);
  // The directory and the file name run together because the path is joined exactly as stored.
  EXPECT_NE(run.out.find("\nRenaming FILES\\GAMESGAMES.xbd --> FILES\\GAMESGAMES.225\n"
                         "File not found!!\n"),
            std::string::npos)
      << run.out;
}

// Bits 1 and 2 come from the system record, the same in every section.
TEST(FileSectionStepTest, SystemRecordSectionBitsTakeTheFlagModes) {
  // 0 clears, 1 sets and 2 toggles, while 3 and 255 leave the bit as it is. From a zeroed record,
  // {2, 1} therefore gives 0x02 + 0x04 = 0x06 and {3, 255} gives 0x00.
  struct Case {
    std::uint8_t bitOne, bitTwo;
    Byte flags;
  } cases[] = {{0, 0, 0x00}, {2, 1, 0x06}, {3, 255, 0x00}};
  for (const Case& c : cases) {
    // Puts both values into one number for the failure text: 2 and 1 show as 2001, 3 and 255 as
    // 3255.
    SCOPED_TRACE(int(c.bitOne) * 1000 + c.bitTwo);
    TempDir board;
    BoardPaths paths;
    paths.sectionBitOne = c.bitOne;
    paths.sectionBitTwo = c.bitTwo;
    WriteCleanBoardWithAllFiles(board.path(), paths);
    // Sections named "*" and "$" need no transfer files, so the run can end with status 0. Their
    // empty directories add neither bit 3 nor bit 4.
    WriteRecords(
        board / "FILES/MAINFILE.XBD",
        std::vector<FileSectionRecord225>{SampleSection(1, "*", "", "A"), SampleSection(2, "$", "", "B")});
    EXPECT_EQ(RunConvert(board.path()).status, 0);
    for (const FileSectionRecord226& s : ReadRecords<FileSectionRecord226>(board / "FILES/MAINFILE.XBD"))
      EXPECT_EQ(s.SectionFlags, c.flags);
  }
}

TEST(FileSectionStepTest, MissingMainFileIsLoggedWithItsFollowUpLine) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  ASSERT_EQ(::unlink((board / "FILES/MAINFILE.XBD").c_str()), 0);
  RunResult run = RunConvert(board.path());
  // Two lines are logged for this failure, but only "File not found!!" counts; the follow-up line
  // leaves the status at 1.
  EXPECT_EQ(run.status, 1) << run.out;
  std::vector<std::string> log = LogLines(ReadText(board / "CONVERT.LOG"));
  std::vector<std::string> step = {"", "Renaming FILES\\mainfile.xbd --> FILES\\mainfile.225",
                                   "File not found!!",
                                   "This error prevents coversion of Transfer section .XBD files."};
  // The four lines must stand in the log next to each other and in this order.
  EXPECT_NE(std::search(log.begin(), log.end(), step.begin(), step.end()), log.end()) << run.out;
}

// Two sections with one transfer section file, and a section naming
// MAINFILE.XBD itself: each file is converted once.
TEST(FileSectionStepTest, SharedTransferFileIsConvertedOnce) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  // The second section differs from the first in case only, which must not make it another file.
  // The third leads back to the file that the step itself has just converted.
  std::vector<FileSectionRecord225> old = {SampleSection(1, "ONE", "FILES\\", "SHARED"),
                                           SampleSection(2, "TWO", "files\\", "shared"),
                                           SampleSection(3, "SELF", "FILES\\", "MAINFILE")};
  WriteRecords(board / "FILES/MAINFILE.XBD", old);
  std::vector<FileEntryRecord225> entries = {SampleEntry(1), SampleEntry(2)};
  WriteRecords(board / "FILES/SHARED.XBD", entries);

  RunResult run = RunConvert(board.path());
  // Passing over a repeat is not an error.
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ReadFile(board / "FILES/SHARED.225"), xbd::testing::ToBytes(entries));
  std::vector<FileEntryRecord226> converted = ReadRecords<FileEntryRecord226>(board / "FILES/SHARED.XBD");
  ASSERT_EQ(converted.size(), 2u);
  EXPECT_TRUE(SameRecord(kFileEntryRecord226Layout, ExpectedEntry(entries[1], "SYSOP", 0), converted[1]));
  // 3 * 333 = 999 bytes: the section records were not put through the entry converter.
  EXPECT_EQ(ReadFile(board / "FILES/MAINFILE.XBD").size(), 3 * 333u);
  EXPECT_EQ(ReadFile(board / "FILES/MAINFILE.225"), xbd::testing::ToBytes(old));
  EXPECT_NE(run.out.find("\nfiles\\shared.xbd is converted only once in a run; passed over.\n"
                         "\nFILES\\MAINFILE.xbd is converted only once in a run; passed over.\n"),
            std::string::npos)
      << run.out;
}

// A header file and a transfer section file that would both be kept as
// MSG\GENERAL.225: the second rename fails, so the first backup survives.
TEST(FileSectionStepTest, TransferFileWhoseBackupNameIsTakenIsNotConverted) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  // The message areas are converted before the file sections, so GENERAL.HDR takes the name
  // GENERAL.225 first.
  WriteRecords(board / "MSG/MSG.XBD", std::vector<MessageAreaRecord206>{SampleArea(1, "GENERAL", "GENERAL")});
  std::vector<MessageHeader225> headers = {SampleHeader(1, "03/15/1991", 'D')};
  WriteRecords(board / "MSG/GENERAL.HDR", headers);
  WriteRecords(board / "FILES/MAINFILE.XBD",
               std::vector<FileSectionRecord225>{SampleSection(1, "MSGFILES", "MSG\\", "GENERAL")});
  std::vector<FileEntryRecord225> entries = {SampleEntry(1)};
  WriteRecords(board / "MSG/GENERAL.XBD", entries);

  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 1) << run.out;
  // The backup must still hold the old headers, not the entries.
  EXPECT_EQ(ReadFile(board / "MSG/GENERAL.225"), xbd::testing::ToBytes(headers));
  // The entries stay in the old layout under their own name, so nothing is lost on this side
  // either.
  EXPECT_EQ(ReadFile(board / "MSG/GENERAL.XBD"), xbd::testing::ToBytes(entries));
  // One new header is 178 bytes, which shows that the header step itself was completed.
  EXPECT_EQ(ReadFile(board / "MSG/GENERAL.HDR").size(), 178u);
  // The refused rename is reported with the same line as a missing file.
  EXPECT_NE(run.out.find("\nRenaming MSG\\GENERAL.xbd --> MSG\\GENERAL.225\nFile not found!!\n"),
            std::string::npos)
      << run.out;
}

// A transfer section file that two sections name and that is missing (in
// a directory that is there, or in one that is not) is reported once;
// the repeat is passed over like every repeat, not counted again.
TEST(FileSectionStepTest, RepeatOfAMissingTransferFileIsPassedOver) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  // Four sections name two missing files. FILES exists and NODIR does not, and the first pair also
  // differs in case.
  WriteRecords(board / "FILES/MAINFILE.XBD",
               std::vector<FileSectionRecord225>{
                   SampleSection(1, "ONE", "FILES\\", "GONE"), SampleSection(2, "TWO", "files\\", "gone"),
                   SampleSection(3, "THREE", "NODIR\\", "X"), SampleSection(4, "FOUR", "NODIR\\", "X")});
  RunResult run = RunConvert(board.path());
  // Two errors, one for each file, although four sections led to them.
  EXPECT_EQ(run.status, 2) << run.out;
  // The text runs on to the start of the event step, so nothing else may be printed in between and
  // the run must go on after both errors.
  EXPECT_NE(run.out.find("\nRenaming FILES\\GONE.xbd --> FILES\\GONE.225\nFile not found!!\n"
                         "\nfiles\\gone.xbd is converted only once in a run; passed over.\n"
                         "\nRenaming NODIR\\X.xbd --> NODIR\\X.225\nFile not found!!\n"
                         "\nNODIR\\X.xbd is converted only once in a run; passed over.\n"
                         "\nRenaming EVENT.XBD"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace xbd::convert
