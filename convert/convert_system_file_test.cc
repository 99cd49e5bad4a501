#include "convert/convert_system_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/system_record_226.h"
#include "testing/testing_board.h"
#include "testing/testing_board_in_memory.h"

namespace xbd::convert {
namespace {

using testing::Bytes;
using xbd::testing::ReadFile;
using xbd::testing::RecordAt;
using xbd::testing::SameRecord;

// The 2.26 record expected for a 2.25 one, field by field from the layout
// tables: the carried fields by name, the constants, and the flag bytes
// and CodeA left at 0 for each case to state.
SystemRecord226 CarriedFields(const SystemRecord206& o) {
  SystemRecord226 e;
  // Fields not set below are expected to be 0, so a stray value in one of them fails the
  // comparison.
  ZeroRecord(e);
  e.TextA = o.TextA.view();
  e.TextB = o.TextB.view();
  e.TextC = o.TextC.view();
  e.IntA = o.IntA;
  e.LongA = o.LongA;
  e.ByteA = 1;
  e.ByteB = 1;
  e.TextD = o.TextD.view();
  e.TextE = o.TextE.view();
  e.TextF = o.TextF.view();
  e.ByteC = o.ByteC;
  e.IntB = o.IntB;
  e.IntC = o.IntC;
  e.WordA = o.WordA;
  e.WordB = o.WordB;
  for (int i = 0; i < 2; ++i) {
    e.TwinBlocks[i].TwinByteA = o.TwinBlocks[i].TwinByteA;
    e.TwinBlocks[i].TwinByteB = o.TwinBlocks[i].TwinByteB;
    e.TwinBlocks[i].TwinByteC = o.TwinBlocks[i].TwinByteC;
    e.TwinBlocks[i].TwinTextA = o.TwinBlocks[i].TwinTextA.view();
    e.TwinBlocks[i].TwinTextB = o.TwinBlocks[i].TwinTextB.view();
  }
  e.ByteE = o.ByteE;
  e.ByteF = o.ByteF;
  e.TableByteA = o.ByteTable[0];
  e.TableByteB = o.ByteTable[1];
  // Index 0 again, as for TableByteA; this is not a slip for index 2.
  e.TableByteC = o.ByteTable[0];
  e.ByteG = o.ByteG;
  e.IntD = o.IntD;
  e.ByteH = o.ByteH;
  e.ByteI = o.ByteI;
  e.TextG = o.TextG.view();
  e.TextH = o.TextH.view();
  e.RepairByte = o.RepairByte;
  e.ByteJ = o.ByteJ;
  e.FlagOneLevel = o.FlagOneLevel;
  e.ByteK = o.ByteK;
  e.ByteL = o.ByteL;
  e.ByteM = o.ByteM;
  e.TextI = o.TextI.view();
  e.FileSectionPath = o.FileSectionPath.view();
  e.TextL = o.TextL.view();
  e.TextM = o.TextM.view();
  e.TextN = o.TextN.view();
  e.TextO = o.TextO.view();
  e.TextP = o.TextP.view();
  e.TextQ = o.TextQ.view();
  e.TextR = o.TextR.view();
  e.TextS = o.TextS.view();
  e.TextT = o.TextT.view();
  e.TextU = o.TextU.view();
  e.TextV = o.TextV.view();
  e.WordD = o.WordD;
  for (int i = 0; i < 30; ++i) e.IntTable[i] = o.IntTable[i];
  for (Byte& b : e.FillTable) b = 255;
  e.ByteS = 255;
  e.ByteT = 255;
  return e;
}

// The bytes that the conversion reads as flags or codes.
struct FlagSources {
  // The order matters: the case table fills these by position, and ByteD stands between FlagE and
  // FlagF, SectionBitTwo before SectionBitOne.
  Byte FlagA, FlagB, FlagC, FlagD, FlagE, ByteD, FlagF, FlagG, FlagH, FlagI, FlagJ, FlagK, FlagL,
      SectionBitTwo, SectionBitOne, RepairFlag, FlagM, FlagN, FlagP, ByteN, ByteO, DigitCode;
};

// DigitCode is given apart from the rest because it is read as a number, not as a bit mode.
FlagSources All(Byte v, Byte digitCode) {
  return {v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, digitCode};
}

// Overwrites just the flag and code sources, so the sample values in all other fields stay and are
// checked as carried fields.
void Apply(const FlagSources& s, SystemRecord206& r) {
  r.FlagA.raw = s.FlagA;
  r.FlagB.raw = s.FlagB;
  r.FlagC.raw = s.FlagC;
  r.FlagD.raw = s.FlagD;
  r.FlagE.raw = s.FlagE;
  r.ByteD = s.ByteD;
  r.FlagF.raw = s.FlagF;
  r.FlagG.raw = s.FlagG;
  r.FlagH.raw = s.FlagH;
  r.FlagI.raw = s.FlagI;
  r.FlagJ.raw = s.FlagJ;
  r.FlagK.raw = s.FlagK;
  r.FlagL.raw = s.FlagL;
  r.SectionBitTwo.raw = s.SectionBitTwo;
  r.SectionBitOne.raw = s.SectionBitOne;
  r.RepairFlag.raw = s.RepairFlag;
  r.FlagM.raw = s.FlagM;
  r.FlagN.raw = s.FlagN;
  r.FlagP.raw = s.FlagP;
  r.ByteN = s.ByteN;
  r.ByteO = s.ByteO;
  r.DigitCode = s.DigitCode;
}

// The expected bytes as literals. In the odd case BitsD is 10: FlagK gives 2 and SectionBitTwo
// gives 8.
struct Packed {
  Byte CodeA, BitsA, BitsB, BitsC, BitsD, BitsE, BitsF;
};

struct FlagCase {
  const char* what;
  FlagSources in;
  Packed out;
};

// A flag bit ends set for a source of 1 or 2 (a toggle of a clear bit) and
// clear for 0 or 3..255; bits 3 and 4 of BitsC and bit 1 of BitsE are
// always set; BitsF bit 2 is "DigitCode mod 10 = 2", bit 3 "20 or more".
const FlagCase kFlagCases[] = {
    {"all 1, DigitCode 2", All(1, 2), {1, 3, 15, 31, 31, 31, 7}},
    {"all 0, DigitCode 0", All(0, 0), {2, 0, 0, 24, 0, 2, 0}},
    {"all 2, DigitCode 12", All(2, 12), {1, 3, 15, 31, 31, 31, 7}},
    {"all 3, DigitCode 20", All(3, 20), {1, 0, 0, 24, 0, 2, 8}},
    {"all 255, DigitCode 22", All(255, 22), {1, 0, 0, 24, 0, 2, 12}},
    {"odd sources, DigitCode 19",
     {0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 19},
     {2, 1, 6, 29, 10, 22, 1}},
    {"even sources, DigitCode 255",
     {1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 255},
     {1, 2, 9, 26, 21, 11, 10}},
};

// Must be called after the last change to the old record, since the carried fields are taken from
// it as it stands.
SystemRecord226 Expected(const SystemRecord206& old, const Packed& p) {
  SystemRecord226 e = CarriedFields(old);
  e.CodeA = p.CodeA;
  e.BitsA = p.BitsA;
  e.BitsB = p.BitsB;
  e.BitsC = p.BitsC;
  e.BitsD = p.BitsD;
  e.BitsE = p.BitsE;
  e.BitsF = p.BitsF;
  return e;
}

TEST(ConvertSystemFileTest, EveryRecordConvertsFieldByField) {
  testing::TempDir board;
  std::vector<SystemRecord206> records;
  for (const FlagCase& c : kFlagCases) {
    SystemRecord206 r = xbd::testing::SampleSystemRecord(static_cast<unsigned>(records.size()) + 1);
    Apply(c.in, r);
    records.push_back(r);
  }
  // A 2.06 TextH of 73 characters that BRDMEND then overlaid with its two
  // repair bytes: only the first 70 characters reach the new record.
  SetTextH206(records[0], std::string(73, 'h'));
  records[0].RepairByte = 255;
  records[0].RepairFlag.raw = 1;
  records[1].FileSectionPath = "C:\\XBD\\FILES";  // kept as stored, no backslash added
  const Bytes trailing(500, 0xEE);                // less than a record: ignored
  xbd::testing::WriteRecords(board / "BOARD.XBD", records, trailing);
  xbd::testing::WriteRecords(board / "USER.XBD",
                             std::vector<UserRecord206>{xbd::testing::SampleUserRecord(1)});
  testing::WriteLaterStepFiles(board.path());
  Bytes old = ReadFile(board / "BOARD.XBD");

  testing::RunResult run = testing::RunConvert(board.path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(testing::ConvertedStepScreen("Board.xbd", "Board.225", 7)), std::string::npos)
      << run.out;
  Bytes converted = ReadFile(board / "BOARD.XBD");
  ASSERT_EQ(converted.size(), records.size() * sizeof(SystemRecord226));
  for (std::size_t i = 0; i < records.size(); ++i) {
    SystemRecord226 expected = Expected(records[i], kFlagCases[i].out);
    SystemRecord226 actual = RecordAt<SystemRecord226>(converted, i);
    EXPECT_TRUE(SameRecord(kSystemRecord226Layout, expected, actual)) << kFlagCases[i].what;
  }
  EXPECT_EQ(RecordAt<SystemRecord226>(converted, 0).TextH.view(), std::string(70, 'h'));
  EXPECT_EQ(ReadFile(board / "BOARD.225"), old);
}

class SystemFileValuesTest : public testing::InBoardDirectory {};

// The later steps find their directories through these values: they come
// from the last record, with a backslash where file names are put behind.
TEST_F(SystemFileValuesTest, DirectoriesAndSectionFlagsComeFromTheLastRecord) {
  struct Case {
    std::string messagePath, fileSectionPath, messageDir, fileSectionDir;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"MSG\\", "C:\\XBD\\FILES", "MSG\\", "C:\\XBD\\FILES\\"},
      {"C:\\XBD\\MSG", "FILES\\", "C:\\XBD\\MSG\\", "FILES\\"},
  };
  for (const Case& c : cases) {
    SystemRecord206 first = xbd::testing::SampleSystemRecord(1);
    first.MessagePath = "FIRST\\";
    first.SectionBitOne.raw = 9;
    SystemRecord206 last = xbd::testing::SampleSystemRecord(2);
    last.MessagePath = c.messagePath;
    last.FileSectionPath = c.fileSectionPath;
    last.SectionBitOne.raw = 2;
    last.SectionBitTwo.raw = 3;
    WriteFile(Path("BOARD.225"), xbd::testing::ToBytes(std::vector{first, last}));
    ConvertRun fresh(board, console);
    StartScreen();
    const BoardPaths paths = ConvertSystemFile(fresh, "Board.xbd", "Board.225");
    EXPECT_EQ(Screen(), "\r1\r2\nConversion successful.\n");
    EXPECT_EQ(paths.MessageDir, c.messageDir);
    EXPECT_EQ(paths.FileSectionDir, c.fileSectionDir);
    EXPECT_EQ(paths.sectionFlagOne, 2);
    EXPECT_EQ(paths.sectionFlagTwo, 3);
  }
}

TEST_F(SystemFileValuesTest, AnEmptyOldFileGivesAnEmptyNewFileAndKeepsTheValues) {
  WriteFile(Path("BOARD.225"), Bytes(1061, 1));  // not one whole record
  StartScreen();
  const BoardPaths paths = ConvertSystemFile(run, "Board.xbd", "Board.225");
  EXPECT_EQ(Screen(), "\nConversion successful.\n");
  EXPECT_TRUE(Exists(Path("BOARD.XBD")));
  EXPECT_TRUE(ReadFile(Path("BOARD.XBD")).empty());
  EXPECT_EQ(paths.MessageDir, "");
  EXPECT_EQ(paths.FileSectionDir, "");
  EXPECT_EQ(paths.sectionFlagOne, 0);
  EXPECT_EQ(run.log.ErrorCount, 0);
}

}  // namespace
}  // namespace xbd::convert
