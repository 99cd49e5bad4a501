// End to end: the message step of xbd-convert over small generated boards,
// every new area and header record checked byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layouts/message_area_record_226.h"
#include "layouts/message_header_226.h"
#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using namespace testing;
using namespace xbd::testing;

// The new area record of an old one, from the layout table; the looked-up
// name, the date and the flag byte are the case's to state.
MessageAreaRecord226 ExpectedArea(const MessageAreaRecord206& o, const std::string& userName,
                                  const std::string& date, Byte flags, const std::string& messageDir) {
  MessageAreaRecord226 e;
  ZeroRecord(e);
  e.AreaNumber = o.AreaNumber;
  e.AreaName = o.AreaName.view();
  e.AreaUserNumber = o.AreaUserNumber;
  e.AreaUserSlot = o.AreaUserSlot;
  e.AreaUserName = userName;
  // The header pass stores its date over "01/01/80" in place: a shorter
  // date keeps the tail bytes of the first.
  e.AreaDate = "01/01/80";
  e.AreaDate = date;
  e.AreaFlags = flags;
  e.AreaByteA = o.AreaByteA;
  e.AreaByteB = o.AreaByteB;
  e.AreaByteC = o.AreaByteC;
  e.AreaWordA = o.AreaWordA;
  e.AreaWordB = o.AreaWordB;
  e.AreaFileName = o.AreaFileName.view();
  e.AreaMessageDir = messageDir;
  e.AreaWordC = o.AreaWordC;
  e.AreaTextA = o.AreaTextA.view();
  for (int i = 0; i < 5; ++i) e.AreaTextLines[i] = o.AreaTextLines[i].view();
  e.AreaByteD = o.AreaByteD;
  e.AreaByteE = o.AreaByteE;
  return e;
}

MessageAreaRecord226 FreeSlot(int slot, const std::string& messageDir) {
  MessageAreaRecord226 e;
  ZeroRecord(e);
  e.AreaNumber = static_cast<Byte>(slot + 1);
  e.AreaName = "*";
  e.AreaDate = "01/01/80";
  e.AreaWordA = 107;
  e.AreaWordB = 107;
  e.AreaMessageDir = messageDir;
  return e;
}

MessageHeader226 ExpectedHeader(const MessageHeader225& o, const std::string& fromName,
                                const std::string& toName, Byte flags) {
  MessageHeader226 e;
  ZeroRecord(e);
  e.FromName = fromName;
  e.FromUserNumber = o.FromUserNumber;
  e.FromSlot = o.FromSlot;
  e.ToName = toName;
  e.ToUserNumber = o.ToUserNumber;
  e.ToSlot = o.ToSlot;
  e.HeaderWordA = o.HeaderWordA;
  e.HeaderWordB = o.HeaderWordB;
  for (int i = 0; i < 10; ++i) e.HeaderWordList[i] = o.HeaderWordList[i];
  e.HeaderTextA = o.HeaderTextA.view();
  e.MessageDate = o.MessageDate.view();
  e.HeaderTextB = o.HeaderTextB.view();
  e.HeaderFlags = flags;
  e.HeaderByteA = o.HeaderByteA;
  e.HeaderWordC = o.HeaderWordC;
  e.HeaderWordD = o.HeaderWordD;
  e.HeaderByteB = o.HeaderByteB;
  e.HeaderTextC = o.HeaderTextC.view();
  return e;
}

// Areas named "$" have no header files, so these boards convert the area
// records alone.
std::vector<MessageAreaRecord206> DollarAreas(int count) {
  std::vector<MessageAreaRecord206> areas;
  for (int i = 0; i < count; ++i) {
    areas.push_back(SampleArea(i + 1, "$", "A" + std::to_string(i)));
    areas.back().AreaNumber = static_cast<Byte>(i + 1);
  }
  return areas;
}

class MessageStepTest : public ::testing::Test {
 protected:
  std::string Main(const std::string& name) const { return board_ / name; }
  TempDir board_;
};

// 0, 40 and 251 old areas: always 250 new records, the free slots after
// the converted ones numbered on up to 250 and named "*"; an area past the
// 250th cannot be converted and is logged and counted.
TEST_F(MessageStepTest, AlwaysWritesTwoHundredFiftyAreas) {
  for (int count : {0, 40, 251}) {
    SCOPED_TRACE(count);
    TempDir board;
    WriteCleanBoardWithAllFiles(board.path());
    std::vector<MessageAreaRecord206> old = DollarAreas(count);
    WriteRecords(board / "MSG/MSG.XBD", old);

    RunResult run = RunConvert(board.path());

    // The converted file was moved into the main directory.
    EXPECT_FALSE(Exists(board / "MSG/MSG.XBD"));
    std::vector<MessageAreaRecord226> areas = ReadRecords<MessageAreaRecord226>(board / "MSG.XBD");
    ASSERT_EQ(areas.size(), 250u);
    for (int i = 0; i < 250; ++i) {
      // Areas past number 2 get bits 3 and 4.
      MessageAreaRecord226 expected =
          i < count ? ExpectedArea(old[i], "SYSOP", "01/01/80", i + 1 > 2 ? 0x18 : 0, "MSG\\")
                    : FreeSlot(i, "MSG\\");
      ASSERT_TRUE(SameRecord(kMessageAreaRecord226Layout, expected, areas[i])) << "slot " << i;
    }
    EXPECT_EQ(ReadFile(board / "MSG/MSG.225"), xbd::testing::ToBytes(old));

    std::vector<std::string> log = LogLines(ReadText(board / "CONVERT.LOG"));
    std::vector<std::string> messageStep(log.begin() + 6, log.begin() + 9);
    if (count <= 250) {
      EXPECT_EQ(messageStep, (std::vector<std::string>{"", "Renaming MSG\\msg.xbd --> MSG\\msg.225",
                                                       "Conversion successful."}));
      EXPECT_EQ(run.status, 0) << run.out;
    } else {
      EXPECT_EQ(messageStep, (std::vector<std::string>{"", "Renaming MSG\\msg.xbd --> MSG\\msg.225",
                                                       "1 message area past the 250th was not converted."}));
      EXPECT_EQ(log[9], "Conversion successful.");
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_NE(run.out.find("\r2501 message area past the 250th was not converted.\n\n"
                             "Conversion successful.\n"),
                std::string::npos)
          << run.out;
      EXPECT_NE(run.out.find(ErrorsEnding()), std::string::npos);
    }
  }
}

TEST_F(MessageStepTest, AreasAndHeadersConvertFieldByField) {
  WriteCleanBoardWithAllFiles(board_.path());
  std::vector<MessageAreaRecord206> old = {
      SampleArea(1, "*", "STAR"),    // passed over
      SampleArea(2, "$", "DOLLAR"),  // passed over
      SampleArea(3, "*x", "STARX"),  // only the exact names are passed over
      SampleArea(4, "GENERAL", "GENERAL"), SampleArea(5, "MISSING", "MISSING"),  // no header file
      SampleArea(6, " *", "EMPTY"),                                              // empty header file
  };
  old[2].AreaNumber = 2;
  old[2].AreaSwitchA.raw = 1;
  old[2].AreaSwitchB.raw = 2;
  old[2].AreaSwitchC.raw = 3;
  old[2].AreaUserNumber = 2;
  old[2].AreaUserSlot = 4;  // empty: slot 0
  old[3].AreaNumber = 3;
  old[3].AreaSwitchC.raw = 255;
  old[3].AreaUserNumber = 0;
  old[4].AreaUserNumber = 1;
  old[4].AreaUserSlot = 4;
  old[5].AreaUserNumber = kIndexUsers + 1;  // past the index
  WriteRecords(board_ / "MSG/MSG.XBD", old);

  Bytes untouched = PatternBytes(103, 9);
  xbd::testing::WriteFile(board_ / "MSG/STAR.HDR", untouched);
  xbd::testing::WriteFile(board_ / "MSG/DOLLAR.HDR", untouched);
  std::vector<MessageHeader225> starx = {SampleHeader(1, "03/15/1991", 'D')};
  WriteRecords(board_ / "MSG/STARX.HDR", starx);
  // Record 0 dates the area; the others' dates do not count.
  std::vector<MessageHeader225> general = {SampleHeader(2, "1/5/91", 'R'), SampleHeader(3, "12/31/1999", 'P'),
                                           SampleHeader(4, "07/04/1976", 'd'), SampleHeader(5, "", 'X')};
  general[0].FromUserNumber = 0;
  general[0].ToUserNumber = kIndexUsers + 1;
  general[1].FromUserNumber = 2;
  general[1].FromSlot = 4;
  general[1].ToUserNumber = 1;
  general[1].ToSlot = 4;
  general[2].FromUserNumber = 3;
  general[2].FromSlot = 12;
  general[2].ToUserNumber = -5;
  general[3].FromUserNumber = 1;
  general[3].FromSlot = 10;
  WriteRecords(board_ / "MSG/GENERAL.HDR", general, Bytes(50, 'z'));
  xbd::testing::WriteFile(board_ / "MSG/EMPTY.HDR", {});

  RunResult run = RunConvert(board_.path());
  EXPECT_EQ(run.status, 1) << run.out;  // the missing header file

  std::vector<MessageAreaRecord226> areas = ReadRecords<MessageAreaRecord226>(Main("MSG.XBD"));
  ASSERT_EQ(areas.size(), 250u);
  struct Expected {
    const char* userName;
    const char* date;
    Byte flags;
  } expected[] = {
      {"SYSOP", "01/01/80", 0x00},   {"SYSOP", "01/01/80", 0x00},    {"SECOND USER", "03-15-91", 0x03},
      {"ALL USERS", "1/-/9-", 0x18}, {"THE BOSS", "01-01-80", 0x18}, {"ALL USERS", "01-01-80", 0x18},
  };
  // AreaNumber of the samples 1, 2, 5 and 6 comes from the byte pattern.
  for (int i : {0, 1, 4, 5}) expected[i].flags = old[i].AreaNumber > 2 ? 0x18 : 0;
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(SameRecord(
        kMessageAreaRecord226Layout,
        ExpectedArea(old[i], expected[i].userName, expected[i].date, expected[i].flags, "MSG\\"), areas[i]))
        << "area " << i;

  std::vector<MessageHeader226> starxNew = ReadRecords<MessageHeader226>(board_ / "MSG/STARX.HDR");
  ASSERT_EQ(starxNew.size(), 1u);
  EXPECT_TRUE(SameRecord(kMessageHeader226Layout, ExpectedHeader(starx[0], "SYSOP", "SECOND USER", 0x03),
                         starxNew[0]));

  std::vector<MessageHeader226> generalNew = ReadRecords<MessageHeader226>(board_ / "MSG/GENERAL.HDR");
  ASSERT_EQ(generalNew.size(), 4u);  // the partial record is not carried
  MessageHeader226 generalExpected[] = {
      ExpectedHeader(general[0], "ALL USERS", "ALL USERS", 0x06),
      ExpectedHeader(general[1], "SECOND USER", "THE BOSS", 0x0A),
      ExpectedHeader(general[2], "", "ALL USERS", 0x02),  // lower-case d is no status
      ExpectedHeader(general[3], "SYSOP", "SECOND USER", 0x02),
  };
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(SameRecord(kMessageHeader226Layout, generalExpected[i], generalNew[i])) << "header " << i;

  EXPECT_EQ(ReadFile(board_ / "MSG/GENERAL.225").size(), 4 * 103u + 50);
  EXPECT_EQ(ReadFile(board_ / "MSG/STAR.HDR"), untouched);
  EXPECT_EQ(ReadFile(board_ / "MSG/DOLLAR.HDR"), untouched);
  EXPECT_FALSE(Exists(board_ / "MSG/STAR.225"));
  EXPECT_FALSE(Exists(board_ / "MSG/DOLLAR.225"));
  EXPECT_TRUE(Exists(board_ / "MSG/EMPTY.HDR"));
  EXPECT_TRUE(ReadFile(board_ / "MSG/EMPTY.HDR").empty());

  EXPECT_NE(run.out.find("\nRenaming MSG\\MISSING.HDR --> MSG\\MISSING.225\nFile not found!!\n"
                         "\nRenaming MSG\\EMPTY.HDR --> MSG\\EMPTY.225\nConverting records\n"
                         "\nConversion successful.\n"),
            std::string::npos)
      << run.out;
}

// MessagePath as the system record holds it: empty (the main directory),
// with and without its closing backslash.
TEST_F(MessageStepTest, MessageDirectoryFromTheSystemRecord) {
  struct Case {
    const char* messagePath;
    const char* messageDir;  // in every area record
    const char* hostDir;
  } cases[] = {{"", "", ""}, {"MSG\\", "MSG\\", "MSG/"}, {"MSG", "MSG\\", "MSG/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messagePath);
    TempDir board;
    BoardPaths paths;
    paths.messagePath = c.messagePath;
    WriteCleanBoardWithAllFiles(board.path(), paths);
    std::string dir = board / c.hostDir;
    std::vector<MessageAreaRecord206> old = {SampleArea(1, "GENERAL", "GENERAL")};
    WriteRecords(dir + "MSG.XBD", old);
    std::vector<MessageHeader225> headers = {SampleHeader(1, "03/15/1991", 'P')};
    WriteRecords(dir + "GENERAL.HDR", headers);

    RunResult run = RunConvert(board.path());
    EXPECT_EQ(run.status, 0) << run.out;

    std::vector<MessageAreaRecord226> areas = ReadRecords<MessageAreaRecord226>(board / "MSG.XBD");
    ASSERT_EQ(areas.size(), 250u);
    EXPECT_TRUE(SameRecord(
        kMessageAreaRecord226Layout,
        ExpectedArea(old[0], "SYSOP", "03-15-91", old[0].AreaNumber > 2 ? 0x18 : 0, c.messageDir), areas[0]));
    EXPECT_TRUE(SameRecord(kMessageAreaRecord226Layout, FreeSlot(1, c.messageDir), areas[1]));
    std::vector<MessageHeader226> converted = ReadRecords<MessageHeader226>(dir + "GENERAL.HDR");
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_TRUE(SameRecord(kMessageHeader226Layout, ExpectedHeader(headers[0], "SYSOP", "SECOND USER", 0x0A),
                           converted[0]));
    EXPECT_EQ(ReadFile(dir + "MSG.225"), xbd::testing::ToBytes(old));
    EXPECT_EQ(ReadFile(dir + "GENERAL.225"), xbd::testing::ToBytes(headers));
    // In its own directory the converted file was moved, not copied.
    if (*c.hostDir) {
      EXPECT_FALSE(Exists(dir + "MSG.XBD"));
    }
  }
}

TEST_F(MessageStepTest, MissingMessageAreaFileIsLoggedWithItsFollowUpLine) {
  WriteCleanBoardWithAllFiles(board_.path());
  xbd::testing::WriteFile(board_ / "MSG/MSG.XBD", {});
  ::unlink((board_ / "MSG/MSG.XBD").c_str());

  RunResult run = RunConvert(board_.path());
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("\nRenaming MSG\\msg.xbd --> MSG\\msg.225\nFile not found!!\n"
                         "This error prevents coversion of Message .HDR files.\n"
                         "\nRenaming FILES\\mainfile.xbd --> FILES\\mainfile.225\n"),
            std::string::npos)
      << run.out;
  std::vector<std::string> log = LogLines(ReadText(board_ / "CONVERT.LOG"));
  EXPECT_EQ(std::vector<std::string>(log.begin() + 6, log.begin() + 10),
            (std::vector<std::string>{"", "Renaming MSG\\msg.xbd --> MSG\\msg.225", "File not found!!",
                                      "This error prevents coversion of Message .HDR files."}));
  EXPECT_FALSE(Exists(board_ / "MSG.XBD"));
  EXPECT_NE(run.out.find(ErrorsEnding()), std::string::npos);
}

// A message area file that the step cannot rename (its ".225" name is a
// read-only file of an earlier run, with other bytes) is not converted,
// and the old file is not moved into the main directory either.
TEST_F(MessageStepTest, UnconvertedMessageAreaFileStaysInItsDirectory) {
  WriteCleanBoardWithAllFiles(board_.path());
  std::vector<MessageAreaRecord206> old = DollarAreas(3);
  WriteRecords(board_ / "MSG/MSG.XBD", old);
  xbd::testing::WriteText(board_ / "MSG/MSG.225", "earlier run");
  xbd::testing::SetReadOnly(board_ / "MSG/MSG.225", true);

  RunResult run = RunConvert(board_.path());
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("\nRenaming MSG\\msg.xbd --> MSG\\msg.225\n"
                         "MSG\\msg.225 is kept: it differs from MSG\\msg.xbd.\nFile not found!!\n"
                         "This error prevents coversion of Message .HDR files.\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadFile(board_ / "MSG/MSG.XBD"), xbd::testing::ToBytes(old));
  EXPECT_FALSE(Exists(Main("MSG.XBD")));
}

// A copy into the main directory that fails (a read-only MSG.XBD is in the
// way) leaves the converted file in the message directory and the run
// with an error: version 2.26 looks for MSG.XBD in the main directory.
TEST_F(MessageStepTest, FailedMoveIntoTheMainDirectoryIsAnError) {
  WriteCleanBoardWithAllFiles(board_.path());
  WriteRecords(board_ / "MSG/MSG.XBD", DollarAreas(1));
  xbd::testing::WriteText(Main("MSG.XBD"), "in the way");
  xbd::testing::SetReadOnly(Main("MSG.XBD"), true);

  RunResult run = RunConvert(board_.path());
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("Conversion successful.\n"
                         "Unable to copy MSG\\MSG.XBD into the main directory.\n"
                         "\nRenaming FILES\\mainfile.xbd"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadFile(board_ / "MSG/MSG.XBD").size(), 250 * sizeof(MessageAreaRecord226));
  EXPECT_EQ(ReadText(Main("MSG.XBD")), "in the way");
  EXPECT_NE(run.out.find(ErrorsEnding()), std::string::npos);
}

// A header step that fails part way (the disk fills up after the first
// records) keeps its old headers whole; the area has the date of the first
// record all the same, which was read before the disk filled up.
TEST_F(MessageStepTest, HeaderFileCutShortByAFullDiskStillDatesTheArea) {
  WriteCleanBoardWithAllFiles(board_.path());
  WriteRecords(board_ / "MSG/MSG.XBD",
               std::vector<MessageAreaRecord206>{SampleArea(1, "GENERAL", "GENERAL")});
  // 600 new headers take 106800 bytes; the 250 areas take 96000.
  std::vector<MessageHeader225> headers(600, SampleHeader(1, "03/15/1991", 'D'));
  WriteRecords(board_ / "MSG/GENERAL.HDR", headers);
  xbd::testing::RunOptions options;
  options.fileSizeLimit = 100000;

  RunResult run = RunConvert(board_.path(), options);
  EXPECT_EQ(run.status, 1) << run.out;
  std::vector<std::string> log = LogLines(ReadText(board_ / "CONVERT.LOG"));
  std::vector<std::string> step = {"", "Renaming MSG\\GENERAL.HDR --> MSG\\GENERAL.225",
                                   "Unable to create new Message .HDR file."};
  EXPECT_NE(std::search(log.begin(), log.end(), step.begin(), step.end()), log.end()) << run.out;
  std::vector<MessageAreaRecord226> areas = ReadRecords<MessageAreaRecord226>(Main("MSG.XBD"));
  ASSERT_EQ(areas.size(), 250u);
  EXPECT_EQ(areas[0].AreaDate.str(), "03-15-91");
  EXPECT_EQ(ReadFile(board_ / "MSG/GENERAL.225"), xbd::testing::ToBytes(headers));
}

// Two areas with one header file: it is converted once, and both areas
// carry the date of its first message.
TEST_F(MessageStepTest, SharedHeaderFileIsConvertedOnce) {
  WriteCleanBoardWithAllFiles(board_.path());
  std::vector<MessageAreaRecord206> old = {SampleArea(1, "ONE", "SHARED"), SampleArea(2, "TWO", "shared")};
  WriteRecords(board_ / "MSG/MSG.XBD", old);
  std::vector<MessageHeader225> headers = {SampleHeader(1, "03/15/1991", 'D'),
                                           SampleHeader(2, "04/01/1992", 'R')};
  WriteRecords(board_ / "MSG/SHARED.HDR", headers);

  RunResult run = RunConvert(board_.path());
  EXPECT_EQ(run.status, 0) << run.out;

  std::vector<MessageAreaRecord226> areas = ReadRecords<MessageAreaRecord226>(Main("MSG.XBD"));
  ASSERT_EQ(areas.size(), 250u);
  EXPECT_EQ(areas[0].AreaDate.str(), "03-15-91");
  EXPECT_EQ(areas[1].AreaDate.str(), "03-15-91");
  EXPECT_EQ(ReadFile(board_ / "MSG/SHARED.225"), xbd::testing::ToBytes(headers));
  std::vector<MessageHeader226> converted = ReadRecords<MessageHeader226>(board_ / "MSG/SHARED.HDR");
  ASSERT_EQ(converted.size(), 2u);
  EXPECT_TRUE(SameRecord(kMessageHeader226Layout, ExpectedHeader(headers[1], "SYSOP", "SECOND USER", 0x06),
                         converted[1]));
  EXPECT_NE(run.out.find("Conversion successful.\n"
                         "\nMSG\\shared.HDR is converted only once in a run; passed over.\n"
                         "\nRenaming FILES\\mainfile.xbd"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace xbd::convert
