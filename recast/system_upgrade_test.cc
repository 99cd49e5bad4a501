// RECAST1 end to end, the system record step: command line, the upgraded
// BOARD.XBD byte for byte, BOARD.OLD, and every way the step stops.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "layouts/system_record_206.h"
#include "layouts/system_record_pre206.h"
#include "testing/board_fixture.h"
#include "testing/record_bytes.h"
#include "testing/sample_records.h"
#include "testing/screen.h"

namespace xbd {
namespace {

using testing::Bytes;
using testing::EndsWithFailureReport;
using testing::ReadFile;
using testing::SampleInt;
using testing::SampleLong;
using testing::SampleText;
using testing::SampleWord;
using testing::TempDir;
using testing::ToBytes;
using testing::WithArgs;
using testing::WriteFile;

// WithArgs fills in nothing but the arguments, so run.out is compared under the default options.
// The constant is shared by the tests, and one that needs another option changes its own copy.
const testing::RunOptions kYes = WithArgs({"/Y"});
// The user file in these runs is empty, so no progress number stands between the two lines. The
// "\r" is the one UpgradeUserFile writes before its closing line, and the last "\n" is its blank
// line.
const std::string kConvertedScreen = "BOARD.XBD converted\n\rUSER.XBD converted\n\n";

// An old record with a distinct value in every field, strings shorter than
// their fields, and 0xEE in every string tail and unread stretch.
SystemRecordPre206 SampleOldSystem() {
  // The seeds follow the byte offsets of the old layout: FlagA lies at 67 and IntA has seed 68. A
  // field filled from a neighbour therefore gets another text or number, and the seed tells where
  // the right value came from.
  SystemRecordPre206 o;
  // The fill must come before the assignments. It also guards the booleans: one left unset here
  // would hold 0xEE, which CheckedBoolean refuses, and the run would stop with code 201.
  std::memset(static_cast<void*>(&o), 0xEE, sizeof o);
  o.TextA = SampleText(0, 30);
  o.TextB = SampleText(41, 10);
  o.TextC = SampleText(62, 4);
  o.FlagA.raw = 1;
  o.IntA = SampleInt(68);
  // Negative, because UpgradeSystemRecord widens this value through a signed 32-bit number.
  // Without the sign extension it would come out as a large positive value.
  o.LongA = -12345;
  o.TextD = SampleText(74, 79);
  o.TextE = SampleText(155, 1);
  // An empty text still has 0xEE behind its length, so a copy that ignores the length would carry
  // filler into the new record.
  o.TextF = "";
  o.ByteC = 197;
  o.WordA = SampleWord(198);
  o.WordB = SampleWord(200);
  o.FlagC.raw = 0;
  o.IntB = SampleInt(203);
  o.IntC = SampleInt(205);
  o.ByteD = 207;
  o.FlagF.raw = 1;
  o.FlagO.raw = 1;
  o.FlagG.raw = 0;
  o.FlagE.raw = 1;
  // The old record holds one A and B byte for each twin but a single TwinByteC and a single pair
  // of texts. Four different values here show whether UpgradeTwinBlock got the right pair for each
  // block.
  o.TwinByteA1 = 224;
  o.TwinByteB1 = 225;
  o.TwinByteA2 = 226;
  o.TwinByteB2 = 227;
  o.TwinTextA = SampleText(228, 22);
  o.TwinTextB = SampleText(251, 9);
  o.ByteE = 11;
  o.ByteF = 12;
  o.FlagH.raw = 0;
  o.FlagI.raw = 1;
  o.FlagJ.raw = 1;
  o.ByteG = 16;
  o.FlagD.raw = 1;
  o.FlagK.raw = 0;
  o.FlagL.raw = 1;
  o.IntD = SampleInt(276);
  o.ByteH = 22;
  o.ByteI = 23;
  o.TextG = SampleText(280, 60);
  o.SectionBitTwo.raw = 1;
  // 72 characters, which SetTextH206 has to lay over the string[73] of the new record.
  o.TextH = SampleText(361, 72);
  o.TwinByteC = 179;
  o.FlagB.raw = 1;
  o.FlagM.raw = 0;
  o.FlagN.raw = 1;
  o.SectionBitOne.raw = 0;
  o.ByteJ = 186;
  o.FlagOneLevel = 187;
  o.ByteK = 188;
  o.ByteL = 189;
  o.ByteM = 190;
  o.TextI = SampleText(447, 40);
  o.MessagePath = "C:\\XBD\\MSG\\";
  o.FileSectionPath = "C:\\XBD\\FILES\\";
  o.TextJ = SampleText(610, 60);
  o.TextK = SampleText(671, 5);
  o.TextL = SampleText(732, 12);
  o.TextM = SampleText(745, 3);
  o.TextN = SampleText(786, 11);
  o.TextO = SampleText(799, 39);
  o.TextP = SampleText(840, 8);
  o.TextQ = SampleText(849, 2);
  o.FlagP.raw = 1;
  // The seeds step by two, the size of an element, from 859 to 917. SampleInt wraps at 16 bits:
  // seed 859 gives 53323, stored as -12213, so the table holds negative numbers too.
  for (int k = 1; k <= 30; ++k) o.IntTable[k - 1] = SampleInt(859 + 2 * (k - 1));
  o.TextR = SampleText(919, 23);
  o.TextS = SampleText(943, 7);
  o.TextU = SampleText(967, 12);
  o.TextT = SampleText(980, 3);
  o.DigitCode = 42;
  o.TextV = SampleText(985, 6);
  return o;
}

// What the upgraded record must hold for SampleOldSystem(), field by field
// from the layout tables, on a zeroed record.
SystemRecord206 ExpectedNewSystem() {
  // The values are written out again instead of being taken from UpgradeSystemRecord, so a wrong
  // assignment there can't also slip into the expectation. A field added to the upgrade needs its
  // line here and in SampleOldSystem.
  SystemRecord206 e;
  // Zero is also the expected value of ByteN, ByteO and ByteTable, which have no source in the old
  // record and get no line of their own below.
  std::memset(static_cast<void*>(&e), 0, sizeof e);
  e.TextA = SampleText(0, 30);
  e.TextB = SampleText(41, 10);
  e.TextC = SampleText(62, 4);
  e.FlagA.raw = 1;
  e.IntA = SampleInt(68);
  e.LongA = -12345;
  // ByteA and ByteB do not come from the old record; the upgrade sets both to 1.
  e.ByteA = 1;
  e.ByteB = 1;
  e.TextD = SampleText(74, 79);
  e.TextE = SampleText(155, 1);
  e.TextF = "";
  e.ByteC = 197;
  e.IntB = SampleInt(203);
  e.IntC = SampleInt(205);
  e.WordA = SampleWord(198);
  e.WordB = SampleWord(200);
  e.FlagB.raw = 1;
  e.FlagC.raw = 0;
  e.WordC = 0;
  e.FlagD.raw = 1;
  e.FlagE.raw = 1;
  e.ByteD = 207;
  e.FlagF.raw = 1;
  e.FlagG.raw = 0;
  // Block 0 takes 224 and 225, block 1 takes 226 and 227. TwinByteC and the two texts are the same
  // in both, since the old record has them once.
  for (int element = 0; element < 2; ++element) {
    TwinBlock& t = e.TwinBlocks[element];
    t.TwinByteA = element == 0 ? 224 : 226;
    t.TwinByteB = element == 0 ? 225 : 227;
    t.TwinByteC = 179;
    t.TwinTextA = SampleText(228, 22);
    t.TwinTextB = SampleText(251, 9);
  }
  e.ByteE = 11;
  e.ByteF = 12;
  e.FlagH.raw = 0;
  e.FlagI.raw = 1;
  e.FlagJ.raw = 1;
  e.ByteG = 16;
  e.FlagK.raw = 0;
  e.IntD = SampleInt(276);
  e.FlagL.raw = 1;
  e.ByteH = 22;
  e.ByteI = 23;
  e.TextG = SampleText(280, 60);
  e.SectionBitTwo.raw = 1;
  e.SectionBitOne.raw = 0;
  // TextH in the 2.06 view, a string[73] at 425: its characters 71 and 72
  // land on bytes 496 and 497; byte 498 lies beyond its length.
  std::uint8_t* textH = RecordBytes(e) + 425;
  // The length byte and the characters are stored by hand, so this expectation does not lean on
  // SetTextH206, the function the upgrade uses. The characters fill bytes 426 to 497.
  textH[0] = 72;
  std::string h = SampleText(361, 72);
  std::memcpy(textH + 1, h.data(), h.size());
  e.FlagM.raw = 0;
  e.FlagN.raw = 1;
  e.ByteJ = 186;
  e.FlagOneLevel = 187;
  e.ByteK = 188;
  e.ByteL = 189;
  e.ByteM = 190;
  e.TextI = SampleText(447, 40);
  e.MessagePath = "C:\\XBD\\MSG\\";
  e.FileSectionPath = "C:\\XBD\\FILES\\";
  e.TextJ = SampleText(610, 60);
  e.TextK = SampleText(671, 5);
  e.TextL = SampleText(732, 12);
  e.TextM = SampleText(745, 3);
  e.TextN = SampleText(786, 11);
  e.TextO = SampleText(799, 39);
  e.TextP = SampleText(840, 8);
  e.TextQ = SampleText(849, 2);
  e.TextR = SampleText(919, 23);
  e.TextS = SampleText(943, 7);
  // TextT and TextU have different seeds and lengths, 3 and 12 characters, so exchanging them
  // would show.
  e.TextT = SampleText(980, 3);
  e.TextU = SampleText(967, 12);
  e.TextV = SampleText(985, 6);
  e.DigitCode = 42;
  e.FlagO.raw = 1;
  e.WordD = 0;
  e.FlagP.raw = 1;
  for (int k = 1; k <= 30; ++k) e.IntTable[k - 1] = SampleInt(859 + 2 * (k - 1));
  return e;
}

// Each test gets its own directory with a good 998-byte board and an empty user file, runs the
// real program there and then reads the files back. A test that wants an earlier BOARD.OLD calls
// LeaveEarlierBackup before the run; ExpectUntouched then knows from earlierBackup_ what to look
// for.
class Recast1SystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldBoard_ = ToBytes(SampleOldSystem());
    WriteFile(dir_ / "BOARD.XBD", oldBoard_);
    // The user file must exist even though these tests are about the board. Without it the user
    // step would end the program with status 1 after the board was converted.
    WriteFile(dir_ / "USER.XBD", {});
  }
  // The size is asserted first because RecordAt needs a whole record to look at. A failed ASSERT
  // leaves this helper but not the test that called it.
  void ExpectUpgradedBoard() {
    Bytes board = ReadFile(dir_ / "BOARD.XBD");
    ASSERT_EQ(board.size(), 1062u);
    EXPECT_TRUE(testing::SameRecord(kSystemRecord206Layout, ExpectedNewSystem(),
                                    testing::RecordAt<SystemRecord206>(board, 0)));
  }
  // Files as they were before the run, for the stops that must change nothing.
  void ExpectUntouched(const Bytes& board) {
    EXPECT_EQ(ReadFile(dir_ / "BOARD.XBD"), board);
    // An empty earlierBackup_ means that LeaveEarlierBackup was not called, and then the run must
    // not have made a BOARD.OLD either.
    if (earlierBackup_.empty())
      EXPECT_FALSE(testing::Exists(dir_ / "BOARD.OLD"));
    else
      EXPECT_EQ(ReadFile(dir_ / "BOARD.OLD"), earlierBackup_);
    // The user step is what creates USER.OLD, and it must not be reached when the system step
    // stops.
    EXPECT_FALSE(testing::Exists(dir_ / "USER.OLD"));
  }
  // The filler differs from oldBoard_, so a test can tell a kept backup from one replaced by this
  // run, although both are 998 bytes long.
  void LeaveEarlierBackup() {
    earlierBackup_ = Bytes(998, 0x42);
    WriteFile(dir_ / "BOARD.OLD", earlierBackup_);
  }

  TempDir dir_;
  // The good board as written by SetUp. Tests cut, lengthen or damage a copy and leave this one
  // for comparison.
  Bytes oldBoard_;
  Bytes earlierBackup_;  // empty: no BOARD.OLD
};

TEST_F(Recast1SystemTest, UpgradesEveryFieldAndKeepsTheOldRecordAsBoardOld) {
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kConvertedScreen);
  ExpectUpgradedBoard();
  // The old file is renamed, not rewritten, so even the 0xEE filler must be there byte for byte.
  EXPECT_EQ(ReadFile(dir_ / "BOARD.OLD"), oldBoard_);
}

TEST_F(Recast1SystemTest, OnlyTheFirst998BytesOfALongerBoardMatter) {
  Bytes longer = oldBoard_;
  // 1500 is not a whole number of 1062-byte or 920-byte records, so the size check lets the file
  // through as an old board. The read then takes one 998-byte record, while the rename keeps all
  // 1500 bytes.
  longer.resize(1500, 0x99);
  WriteFile(dir_ / "BOARD.XBD", longer);
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 0);
  ExpectUpgradedBoard();
  EXPECT_EQ(ReadFile(dir_ / "BOARD.OLD"), longer);
}

// The earlier backup has to be removed before BOARD.XBD can take its name.
TEST_F(Recast1SystemTest, ReplacesABoardOldLeftFromAnEarlierRun) {
  LeaveEarlierBackup();
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 0);
  ExpectUpgradedBoard();
  EXPECT_EQ(ReadFile(dir_ / "BOARD.OLD"), oldBoard_);
}

TEST_F(Recast1SystemTest, OnlyAFirstArgumentOfSlashYRunsTheUpgrade) {
  const std::string instructions =
      "\n\nAfter you have backed up both BOARD.XBD and USER.XBD to another\n"
      "subdirectory or floppy, run this program by typing RECAST1 /Y.\n\n";
  // The switch must be the whole first argument: "/Yes" and "/YY" begin with it and are still
  // refused, and in "x /Y" it comes too late.
  const std::vector<std::vector<std::string>> refused = {{},     {"Y"},  {"y"},       {"/Yes"}, {"/YY"},
                                                         {"-Y"}, {"/N"}, {"x", "/Y"}, {""}};
  // These runs can share one directory because a refused run changes nothing, which
  // ExpectUntouched confirms after each of them.
  for (const auto& args : refused) {
    SCOPED_TRACE(::testing::PrintToString(args));
    auto run = testing::Run("xbd-recast1", dir_.path(), WithArgs(args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, instructions);
    ExpectUntouched(oldBoard_);
  }
  // An argument after the switch is refused (suite/command_line_test.cc).
  for (const auto& args : std::vector<std::vector<std::string>>{{"/y"}, {"/Y"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    // A successful run converts the board, and a second run on it would be refused, so each
    // spelling of the switch needs a fresh directory.
    TempDir dir;
    WriteFile(dir / "BOARD.XBD", oldBoard_);
    WriteFile(dir / "USER.XBD", {});
    auto run = testing::Run("xbd-recast1", dir.path(), WithArgs(args));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kConvertedScreen);
    EXPECT_EQ(ReadFile(dir / "BOARD.XBD").size(), 1062u);
  }
}

TEST_F(Recast1SystemTest, ABoardThatCannotBeOpenedShowsTheDirectoryMessage) {
  LeaveEarlierBackup();
  const std::string message = "\nProgram must be run from Main XBD Directory!\n";
  {
    SCOPED_TRACE("read-only BOARD.XBD");
    testing::SetReadOnly(dir_ / "BOARD.XBD", true);
    testing::RunOptions options = kYes;
    // With the error stream kept apart, run.out holds just the directory message, and the reason
    // for the failed open can be checked by itself in run.err.
    options.errorApart = true;
    auto run = testing::Run("xbd-recast1", dir_.path(), options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, message);
    EXPECT_EQ(run.err, "xbd-recast1: BOARD.XBD: is read-only\n");
    ExpectUntouched(oldBoard_);
  }
  {
    SCOPED_TRACE("no BOARD.XBD");
    std::remove((dir_ / "BOARD.XBD").c_str());
    auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, message);
    // The earlier backup survives: nothing is removed before BOARD.XBD opens.
    EXPECT_EQ(ReadFile(dir_ / "BOARD.OLD"), earlierBackup_);
    // A failed open must not leave a new, empty BOARD.XBD behind.
    EXPECT_FALSE(testing::Exists(dir_ / "BOARD.XBD"));
  }
}

// A board already in the 2.06 or the 2.26 layout is refused before any
// file changes; run again it would delete the only pre-2.06 copies and
// garble the board (a 2.26 record is too short to read as well).
TEST_F(Recast1SystemTest, RefusesABoardAlreadyUpgraded) {
  const std::string kUpgraded =
      "\nBOARD.XBD is already in the 2.06 layout; nothing was changed. Restore "
      "BOARD.XBD and USER.XBD from your backup to run RECAST1 again.\n";
  const std::string kConverted =
      "\nBOARD.XBD holds 920-byte system records, the layout of version 2.26: the board is "
      "converted already. Nothing was changed.\n";
  const Bytes one = ToBytes(ExpectedNewSystem());
  Bytes two = one;
  // Two records make 2124 bytes. The layout is recognized by whole multiples of the record size,
  // so this file must be refused like a single record.
  two.insert(two.end(), one.begin(), one.end());
  const struct {
    const char* name;
    Bytes board;
    std::string screen;
  } cases[] = {{"one 2.06 record", one, kUpgraded},
               {"two 2.06 records", two, kUpgraded},
               {"a 2.26 record", testing::PatternBytes(920, 7), kConverted}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both user files have the sizes of a finished upgrade, two records of 936 and of 919 bytes,
    // and different fillers. An exchange, a removal or a second conversion would show.
    const Bytes users(936 * 2, 0x11), oldUsers(919 * 2, 0x22);
    LeaveEarlierBackup();
    WriteFile(dir_ / "BOARD.XBD", c.board);
    WriteFile(dir_ / "USER.XBD", users);
    WriteFile(dir_ / "USER.OLD", oldUsers);
    auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
    // Status 1 is the orderly "not done" ending. A runtime failure would give its own code
    // instead, such as 100 or 201.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, c.screen);
    EXPECT_EQ(ReadFile(dir_ / "BOARD.XBD"), c.board);
    EXPECT_EQ(ReadFile(dir_ / "BOARD.OLD"), earlierBackup_);
    EXPECT_EQ(ReadFile(dir_ / "USER.XBD"), users);
    EXPECT_EQ(ReadFile(dir_ / "USER.OLD"), oldUsers);
  }
}

// The stops of the build leave BOARD.XBD and an earlier BOARD.OLD as they
// were, so that the next run still has the pre-2.06 record.
TEST_F(Recast1SystemTest, AShortBoardStopsWithCode100AndChangesNothing) {
  LeaveEarlierBackup();
  // An empty file, one cut in the middle and one a single byte short of a record. None has the
  // size of a newer layout, so each gets as far as the read, which fails.
  for (std::size_t size : {0u, 500u, 997u}) {
    SCOPED_TRACE(size);
    // The cast gives the signed offset that iterator arithmetic expects; each size is below the
    // 998 bytes of oldBoard_.
    Bytes shortBoard(oldBoard_.begin(), oldBoard_.begin() + static_cast<long>(size));
    WriteFile(dir_ / "BOARD.XBD", shortBoard);
    auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
    EXPECT_EQ(run.status, 100);
    EXPECT_TRUE(EndsWithFailureReport(run.out, 100));
    // EndsWithFailureReport accepts other text before the report. The first line end being the
    // last character rules that out.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "nothing shown before the report";
    ExpectUntouched(shortBoard);
  }
}

TEST_F(Recast1SystemTest, AnOldBooleanOtherThan0Or1StopsWithCode201AndChangesNothing) {
  LeaveEarlierBackup();
  struct Case {
    // Counted from zero within the old 998-byte record.
    std::size_t offset;
    std::uint8_t value;
  };
  // FlagA, FlagO (never read by later programs), SectionBitTwo, FlagN,
  // FlagP: first, middle and last booleans of the old record.
  for (Case c : {Case{67, 2}, Case{221, 2}, Case{360, 255}, Case{440, 2}, Case{858, 2}}) {
    SCOPED_TRACE(c.offset);
    Bytes bad = oldBoard_;
    // One byte is changed in a board that otherwise converts, so the stop can come from nothing
    // else. UpgradeSystemRecord runs before the backup is removed and the file renamed, hence the
    // untouched files.
    bad[c.offset] = c.value;
    WriteFile(dir_ / "BOARD.XBD", bad);
    auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
    EXPECT_EQ(run.status, 201);
    EXPECT_TRUE(EndsWithFailureReport(run.out, 201));
    ExpectUntouched(bad);
  }
}

TEST_F(Recast1SystemTest, ABoardOldThatCannotBeOpenedStopsWithCode103) {
  LeaveEarlierBackup();
  // The board itself reads and converts in memory; the stop comes at the removal of the old
  // backup. That step precedes the rename, so BOARD.XBD still has its name and its old contents.
  testing::SetReadOnly(dir_ / "BOARD.OLD", true);
  auto run = testing::Run("xbd-recast1", dir_.path(), kYes);
  EXPECT_EQ(run.status, 103);
  EXPECT_TRUE(EndsWithFailureReport(run.out, 103));
  ExpectUntouched(oldBoard_);
}

}  // namespace
}  // namespace xbd
