/*
 * Runs xbd-brdmend on board files in temporary directories and compares the screen, the exit
 * status and the file's bytes with what is expected. A table of cases covers whole, trailing,
 * foreign and short files, each built in memory with its expected result beside it. Separate tests
 * cover a long TextH with a repeated run, and a board that is missing or read-only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/system_record_206.h"
#include "testing/board_fixture.h"
#include "testing/record_bytes.h"
#include "testing/screen.h"

namespace xbd {
namespace {

using namespace xbd::testing;

// The first line break is the blank line the program writes at the start of a run, the second the
// one just before "Done!".
const std::string kDone = "\n\nDone!  You may now delete BRDMEND.EXE.\n\n";
const std::string kAbort = "\nAbort!  Cannot find BOARD.XBD -- run from Main XBD directory, please.\n";

constexpr std::size_t kRepairByteOffset = 496;
constexpr std::size_t kRepairFlagOffset = 497;

// A 2.06 record fresh from the upgrade whose TextH fills 72 of its 73
// characters, so that characters 71 and 72 sit where the repair fields are.
SystemRecord206 BoardWithLongTextH(unsigned seed) {
  auto board = PatternRecord<SystemRecord206>(seed);
  SetTextH206(board, std::string(60, 'h') + "0123456789AB");
  return board;
}

// Works on its own copy, so the caller's bytes stay as the "before" state. The offsets count from
// the start of the file and are not checked, so the input needs at least 498 bytes.
Bytes Repaired(Bytes bytes) {
  bytes[kRepairByteOffset] = 255;
  bytes[kRepairFlagOffset] = 1;
  return bytes;
}

struct BoardCase {
  const char* name;
  Bytes before;
  Bytes after;
  std::string screen;
  int status;
};

// GoogleTest finds this by argument type and prints the case name on a failure instead of the raw
// bytes.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

std::vector<BoardCase> BoardCases() {
  Bytes one = ToBytes(BoardWithLongTextH(1));
  Bytes two = one;
  Append(two, ToBytes(BoardWithLongTextH(2)));
  // Only offsets 496 and 497 change. The second record starts at 1062, so its own repair bytes, at
  // 1558 and 1559, must keep their pattern.
  Bytes twoAfter = Repaired(two);
  Bytes trailing = one;
  trailing.push_back(0x5A);
  Bytes pre206 = PatternBytes(998, 3);  // a board record from before 2.06
  // At 1840 bytes this is longer than one 1062-byte record, so a read would succeed: only the
  // layout check keeps it from being patched.
  Bytes v226 = PatternBytes(2 * 920, 4);
  // Passes the layout check, since its size fits no known layout, and then fails at the read
  // because 1000 is less than 1062.
  Bytes shortFile = PatternBytes(1000, 5);  // no layout's whole records
  return {
      {"OneRecord", one, Repaired(one), kDone, 0},
      {"SecondRecordUntouched", two, twoAfter, kDone, 0},
      {"TrailingByteUntouched", trailing, Repaired(trailing), kDone, 0},
      {"Pre206RecordRefused", pre206, pre206,
       "\nBOARD.XBD holds 998-byte system records, the layout before version 2.06: run RECAST1 "
       "first. Nothing was changed.\n",
       1},
      {"V226RecordsRefused", v226, v226,
       "\nBOARD.XBD holds 920-byte system records, the layout of version 2.26, which this "
       "program does not work on. Nothing was changed.\n",
       1},
      {"ShortFileFailsAtTheRead", shortFile, shortFile, "\nRuntime error 100 at XXXX:XXXX.\n", 100},
  };
}

class BrdMendFiles : public ::testing::TestWithParam<BoardCase> {};

TEST_P(BrdMendFiles, ChangesOnlyTheTwoRepairBytesOfRecordZero) {
  const BoardCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / "BOARD.XBD", c.before);
  RunResult result = testing::Run("xbd-brdmend", dir.path());
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(MaskedLocation(result.out), c.screen);
  Bytes file = ReadFile(dir / "BOARD.XBD");
  EXPECT_EQ(file, c.after);
  // RecordAt needs a whole record on both sides, so the 998-byte and 1000-byte cases rest on the
  // byte comparison alone.
  if (file.size() >= sizeof(SystemRecord206) && c.after.size() >= sizeof(SystemRecord206)) {
    EXPECT_TRUE(SameRecord(kSystemRecord206Layout, RecordAt<SystemRecord206>(c.after, 0),
                           RecordAt<SystemRecord206>(file, 0)));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BrdMendFiles, ::testing::ValuesIn(BoardCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The repair loses characters 71 and 72 of a long TextH; the later view
// reads the first 70 characters as they were, and byte 498 keeps its value.
// A second run finds both bytes set already and leaves the file as it was.
TEST(BrdMend, LongTextHKeepsItsFirstSeventyCharactersAndASecondRunChangesNothing) {
  TempDir dir;
  SystemRecord206 before = BoardWithLongTextH(4);
  // The mixed-case name also shows that the program, which asks for BOARD.XBD, finds the file
  // whatever its case.
  WriteFile(dir / "Board.xbd", ToBytes(before));
  ASSERT_EQ(testing::Run("xbd-brdmend", dir.path()).out, kDone);
  const Bytes once = ReadFile(dir / "Board.xbd");
  auto after = RecordAt<SystemRecord206>(once, 0);
  // "A" and "B", characters 71 and 72, sat at offsets 496 and 497 and are gone.
  EXPECT_EQ(after.TextH.str(), std::string(60, 'h') + "0123456789");
  EXPECT_EQ(after.RepairByte, 255);
  EXPECT_EQ(after.RepairFlag.raw, 1);
  EXPECT_EQ(after.Reserved498, before.Reserved498);

  RunResult second = testing::Run("xbd-brdmend", dir.path());
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, kDone);
  EXPECT_EQ(ReadFile(dir / "Board.xbd"), once);
}

TEST(BrdMend, MissingOrReadOnlyBoardAborts) {
  {
    TempDir dir;
    RunResult result = testing::Run("xbd-brdmend", dir.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kAbort);
    // A failed opening must not leave a new BOARD.XBD behind.
    EXPECT_TRUE(ListDirectory(dir.path()).empty());
  }
  {
    TempDir dir;
    Bytes before = ToBytes(BoardWithLongTextH(5));
    WriteFile(dir / "BOARD.XBD", before);
    SetReadOnly(dir / "BOARD.XBD", true);
    RunOptions options;
    // Keeps the error stream out of result.out, so the abort text and the read-only reason can
    // each be matched exactly.
    options.errorApart = true;
    RunResult result = testing::Run("xbd-brdmend", dir.path(), options);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kAbort);
    EXPECT_EQ(result.err, "xbd-brdmend: BOARD.XBD: is read-only\n");
    EXPECT_EQ(ReadFile(dir / "BOARD.XBD"), before);
  }
}

}  // namespace
}  // namespace xbd
