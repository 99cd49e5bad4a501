// RECAST2 end to end: command line, the message directory as stored, the
// byte rule over whole blocks, the areas passed over, and the stops.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "layouts/message_area_record_206.h"
#include "layouts/system_record_206.h"
#include "testing/board_fixture.h"
#include "testing/sample_records.h"
#include "testing/screen.h"

namespace xbd {
namespace {

using testing::Bytes;
using testing::EndsWithFailureReport;
using testing::ReadFile;
using testing::TempDir;
using testing::ToBytes;
using testing::WithArgs;
using testing::WriteFile;

const testing::RunOptions kGo = WithArgs({"/M"});

MessageAreaRecord206 Area(const std::string& name, const std::string& fileName) {
  MessageAreaRecord206 a;
  std::memset(static_cast<void*>(&a), 0, sizeof a);
  a.AreaName = name;
  a.AreaFileName = fileName;
  return a;
}

// Byte i holds i % 256: the first two blocks hold every value once, 13 at
// offset 13, 175 at 175 and 176 at 176.
Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 256);
  return bytes;
}

class Recast2Test : public ::testing::Test {
 protected:
  // BOARD.XBD with `messagePath`; MSG.XBD and the text files go into
  // `messageDir` (a host directory under the board, "" for the board).
  void MakeBoard(const std::string& messagePath, const std::string& messageDir,
                 const std::vector<MessageAreaRecord206>& areas) {
    SystemRecord206 system;
    std::memset(static_cast<void*>(&system), 0, sizeof system);
    system.MessagePath = messagePath;
    board_ = ToBytes(system);
    WriteFile(dir_ / "BOARD.XBD", board_);
    messageDir_ = messageDir.empty() ? dir_.path() : dir_ / messageDir;
    testing::MakeDirectory(messageDir_);
    areaFile_ = ToBytes(areas);
    WriteFile(messageDir_ + "/MSG.XBD", areaFile_);
  }
  std::string Text(const std::string& name) const { return messageDir_ + "/" + name; }
  void ExpectBoardAndAreasUnchanged() {
    EXPECT_EQ(ReadFile(dir_ / "BOARD.XBD"), board_);
    EXPECT_EQ(ReadFile(messageDir_ + "/MSG.XBD"), areaFile_);
  }

  TempDir dir_;
  std::string messageDir_;
  Bytes board_, areaFile_;
};

TEST_F(Recast2Test, RewritesWholeBlocksOfEveryAreaAndPassesOverTheOthers) {
  MakeBoard("", "",
            {Area("General", "GENERAL"), Area("*", "FREE"), Area("$", "MONEY"), Area("Empty", "EMPTY"),
             Area("Missing", "MISSING"), Area("Last", "LAST")});
  // 300 bytes: two whole blocks and a tail of 44 bytes holding 175 and 176.
  Bytes general = Pattern(300);
  general[260] = 175;
  general[299] = 176;
  Bytes expected = general;
  expected[175] = 13;
  expected[176] = 255;
  WriteFile(Text("GENERAL.MSG"), general);
  // A block holding 175, 176 and 13, once more as the only block of a file.
  Bytes last(128, 'x');
  last[0] = 175, last[1] = 176, last[2] = 13, last[127] = 175;
  Bytes lastExpected = last;
  lastExpected[0] = 13, lastExpected[1] = 255, lastExpected[127] = 13;
  WriteFile(Text("LAST.MSG"), last);
  // The areas passed over have files; they must stay as they are.
  const Bytes untouched(256, 175);
  WriteFile(Text("FREE.MSG"), untouched);
  WriteFile(Text("MONEY.MSG"), untouched);
  WriteFile(Text("EMPTY.MSG"), {});

  auto run = testing::Run("xbd-recast2", dir_.path(), kGo);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "\rConverting General\n\r1\r2"
            "\rConverting Empty\n"
            "\rConverting Missing\n"
            "\rConverting Last\n\r1");
  EXPECT_EQ(ReadFile(Text("GENERAL.MSG")), expected);
  EXPECT_EQ(ReadFile(Text("LAST.MSG")), lastExpected);
  EXPECT_EQ(ReadFile(Text("FREE.MSG")), untouched);
  EXPECT_EQ(ReadFile(Text("MONEY.MSG")), untouched);
  EXPECT_TRUE(ReadFile(Text("EMPTY.MSG")).empty());
  EXPECT_FALSE(testing::Exists(Text("MISSING.MSG")));
  ExpectBoardAndAreasUnchanged();

  // A second run finds nothing left to change.
  run = testing::Run("xbd-recast2", dir_.path(), kGo);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(Text("GENERAL.MSG")), expected);
  EXPECT_EQ(ReadFile(Text("LAST.MSG")), lastExpected);
}

TEST_F(Recast2Test, OnlyAFirstArgumentOfSlashMRunsTheUpgrade) {
  MakeBoard("", "", {Area("General", "GENERAL")});
  const Bytes text(128, 175);
  const std::string usage = "\nAfter you have run RECAST1, run this program by typing RECAST2 /M.\n\n";
  const std::vector<std::vector<std::string>> refused = {{},     {"/MX"}, {"-m"},     {"M"},
                                                         {"/N"}, {""},    {"x", "/M"}};
  for (const auto& args : refused) {
    SCOPED_TRACE(::testing::PrintToString(args));
    WriteFile(Text("GENERAL.MSG"), text);
    auto run = testing::Run("xbd-recast2", dir_.path(), WithArgs(args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, usage);
    EXPECT_EQ(ReadFile(Text("GENERAL.MSG")), text);
  }
  // An argument after the switch is refused (suite/command_line_test.cc).
  for (const auto& args : std::vector<std::vector<std::string>>{{"/M"}, {"/m"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    WriteFile(Text("GENERAL.MSG"), text);
    auto run = testing::Run("xbd-recast2", dir_.path(), WithArgs(args));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "\rConverting General\n\r1");
    EXPECT_EQ(ReadFile(Text("GENERAL.MSG")), Bytes(128, 13));
  }
}

// Area names are code page 437: a terminal shows them in UTF-8, with the
// control characters (a bell, CR, LF) as they are; a redirected screen
// holds the bytes of the record.
TEST_F(Recast2Test, ATerminalShowsAreaNamesInUtf8AndRedirectedOutputKeepsTheirBytes) {
  MakeBoard("", "", {Area("Caf\x82 \xC9\xCD\xBB\x07", "CAFE")});
  WriteFile(Text("CAFE.MSG"), Bytes(128, 175));
  auto run = testing::RunOnTerminal("xbd-recast2", dir_.path(), kGo);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\rConverting Caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\x07\n\r1");

  WriteFile(Text("CAFE.MSG"), Bytes(128, 175));
  run = testing::Run("xbd-recast2", dir_.path(), kGo);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\rConverting Caf\x82 \xC9\xCD\xBB\x07\n\r1");
  EXPECT_EQ(ReadFile(Text("CAFE.MSG")), Bytes(128, 13));
}

TEST_F(Recast2Test, AMessagePathEndingInABackslashNamesTheMessageDirectory) {
  MakeBoard("MSG\\", "MSG", {Area("General", "GENERAL")});
  WriteFile(Text("GENERAL.MSG"), Bytes(128, 176));
  auto run = testing::Run("xbd-recast2", dir_.path(), kGo);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\rConverting General\n\r1");
  EXPECT_EQ(ReadFile(Text("GENERAL.MSG")), Bytes(128, 255));
}

// The path is used as stored: without its backslash, "MSG" + "MSG.XBD"
// names a file that is not there.
TEST_F(Recast2Test, AMessagePathWithoutItsBackslashIsNotFound) {
  MakeBoard("MSG", "MSG", {Area("General", "GENERAL")});
  const Bytes text(128, 176);
  WriteFile(Text("GENERAL.MSG"), text);
  auto run = testing::Run("xbd-recast2", dir_.path(), kGo);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "\nCannot find MSGMSG.XBD!\n\n");
  EXPECT_EQ(ReadFile(Text("GENERAL.MSG")), text);
  ExpectBoardAndAreasUnchanged();
}

TEST_F(Recast2Test, ABoardOrAreaFileThatCannotBeOpenedStopsWithItsMessage) {
  MakeBoard("", "", {Area("General", "GENERAL")});
  {
    SCOPED_TRACE("no MSG.XBD");
    std::remove((dir_ / "MSG.XBD").c_str());
    auto run = testing::Run("xbd-recast2", dir_.path(), kGo);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "\nCannot find MSG.XBD!\n\n");
  }
  {
    SCOPED_TRACE("no BOARD.XBD");
    std::remove((dir_ / "BOARD.XBD").c_str());
    auto run = testing::Run("xbd-recast2", dir_.path(), kGo);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "\nMust be run from Main XBD Directory!\n\n");
  }
}

TEST_F(Recast2Test, APre206BoardIsRefusedBeforeAnyMessageFile) {
  MakeBoard("", "", {Area("General", "GENERAL")});
  board_.resize(998);
  WriteFile(dir_ / "BOARD.XBD", board_);
  const Bytes text(128, 175);
  WriteFile(Text("GENERAL.MSG"), text);
  auto run = testing::Run("xbd-recast2", dir_.path(), kGo);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "\nBOARD.XBD holds 998-byte system records, the layout before version 2.06: run "
            "RECAST1 first. Nothing was changed.\n\n");
  EXPECT_EQ(ReadFile(Text("GENERAL.MSG")), text);
  ExpectBoardAndAreasUnchanged();
}

TEST_F(Recast2Test, ATextFileOf32768BlocksStopsWithCode201) {
  MakeBoard("", "", {Area("Big", "BIG")});
  WriteFile(Text("BIG.MSG"), {175});
  std::filesystem::resize_file(Text("BIG.MSG"), 4194304);  // sparse
  auto run = testing::Run("xbd-recast2", dir_.path(), kGo);
  EXPECT_EQ(run.status, 201);
  EXPECT_EQ(run.out.substr(0, 16), "\rConverting Big\n");
  EXPECT_TRUE(EndsWithFailureReport(run.out, 201));
  Bytes big = ReadFile(Text("BIG.MSG"));
  ASSERT_EQ(big.size(), 4194304u);
  EXPECT_EQ(big[0], 175) << "nothing may be written before the count is checked";
}

// Only a missing text file is passed over; one that exists but cannot be
// opened stops the program when its blocks are counted.
TEST_F(Recast2Test, ATextFileThatCannotBeOpenedStopsWithCode103) {
  MakeBoard("", "", {Area("Locked", "LOCKED"), Area("Next", "NEXT")});
  const Bytes text(128, 175);
  WriteFile(Text("LOCKED.MSG"), text);
  WriteFile(Text("NEXT.MSG"), text);
  testing::SetReadOnly(Text("LOCKED.MSG"), true);
  auto run = testing::Run("xbd-recast2", dir_.path(), kGo);
  EXPECT_EQ(run.status, 103);
  EXPECT_EQ(run.out.substr(0, 19), "\rConverting Locked\n");
  EXPECT_TRUE(EndsWithFailureReport(run.out, 103));
  EXPECT_EQ(ReadFile(Text("LOCKED.MSG")), text);
  EXPECT_EQ(ReadFile(Text("NEXT.MSG")), text);
}

}  // namespace
}  // namespace xbd
