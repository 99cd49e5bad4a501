// End to end: the protocol and door steps of xbd-convert over small
// generated boards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layouts/door_records.h"
#include "layouts/event_records.h"
#include "testing/testing_board.h"

namespace xbd::convert {
namespace {

using namespace testing;
using namespace xbd::testing;

Bytes DoorTable(const std::vector<DoorRecord225>& entries) { return xbd::testing::ToBytes(entries); }

// DOORMAIN's fourth entry names the nested table GAMES, which is converted
// first; an entry of type D and a d in PROTO.XBD are not followed; the
// tables that are missing at the start are made empty and converted.
TEST(DoorStepTest, NestedTablesFirstAndMissingTablesMadeEmpty) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  Bytes proto = DoorTable({DoorEntry(1, 'd', "PROTONST")});
  Bytes doormain = DoorTable({DoorEntry(10, 'x', "GAMES"), DoorEntry(20, 'D', "UPPER"),
                              DoorEntry(30, 0, "GAMES"), DoorEntry(40, 'd', "GAMES")});
  Bytes games = DoorTable({DoorEntry(50, 'y', "NOTHING"), DoorEntry(60, 'z', "")});
  xbd::testing::WriteFile(board / "PROTO.XBD", proto);
  xbd::testing::WriteFile(board / "DOORMAIN.XBD", doormain);
  xbd::testing::WriteFile(board / "games.xbd", games);
  xbd::testing::WriteFile(board / "DOORFILE.XBD", Bytes(100, 'd'));  // no whole record

  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 0) << run.out;

  EXPECT_EQ(ReadFile(board / "PROTO.XBD"), Lengthened(proto, 212, 44));
  EXPECT_EQ(ReadFile(board / "DOORMAIN.XBD"), Lengthened(doormain, 212, 44));
  EXPECT_EQ(ReadFile(board / "GAMES.XBD"), Lengthened(games, 212, 44));
  EXPECT_EQ(ReadFile(board / "PROTO.225"), proto);
  EXPECT_EQ(ReadFile(board / "DOORMAIN.225"), doormain);
  EXPECT_EQ(ReadFile(board / "GAMES.225"), games);
  EXPECT_TRUE(ReadFile(board / "DOORFILE.XBD").empty());
  for (const char* table : {"DOORSYSM", "DOORSYSF"}) {
    EXPECT_TRUE(Exists(board / (std::string(table) + ".XBD"))) << table;
    EXPECT_TRUE(Exists(board / (std::string(table) + ".225"))) << table;
    EXPECT_TRUE(ReadFile(board / (std::string(table) + ".XBD")).empty()) << table;
  }
  EXPECT_FALSE(Exists(board / "UPPER.XBD"));
  EXPECT_FALSE(Exists(board / "PROTONST.XBD"));

  EXPECT_EQ(LogFrom(board, "Renaming PROTO.XBD --> PROTO.225"),
            Join({Step("PROTO.XBD", "PROTO.225"), NestedStep(), Step("DOORMAIN.XBD", "DOORMAIN.225"),
                  Step("DOORFILE.XBD", "DOORFILE.225"), Step("DOORSYSM.XBD", "DOORSYSM.225"),
                  Step("DOORSYSF.XBD", "DOORSYSF.225")}));
  EXPECT_NE(run.out.find("\n\nConverting records\n\r1\r2\nConversion successful.\n" +
                         ConvertedStepScreen("DOORMAIN.XBD", "DOORMAIN.225", 4)),
            std::string::npos)
      << run.out;
}

// A table named twice, a chain that leads back to a table still being
// scanned, a top-level table that was already converted as a nested one,
// and an entry naming EVENT.XBD: every file is converted once.
TEST(DoorStepTest, RepeatedAndCyclicTablesAreConvertedOnce) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  Bytes events = PatternBytes(sizeof(EventRecord225), 1);
  xbd::testing::WriteFile(board / "EVENT.XBD", events);
  Bytes doormain =
      DoorTable({DoorEntry(1, 'd', "GAMES"), DoorEntry(2, 'd', "games"), DoorEntry(3, 'd', "DOORFILE")});
  Bytes games = DoorTable({DoorEntry(4, 'd', "DOORMAIN"), DoorEntry(5, 'd', "GAMES")});
  Bytes doorfile = DoorTable({DoorEntry(6, 'd', "EVENT")});
  xbd::testing::WriteFile(board / "DOORMAIN.XBD", doormain);
  xbd::testing::WriteFile(board / "GAMES.XBD", games);
  xbd::testing::WriteFile(board / "DOORFILE.XBD", doorfile);

  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 0) << run.out;

  EXPECT_EQ(ReadFile(board / "DOORMAIN.XBD"), Lengthened(doormain, 212, 44));
  EXPECT_EQ(ReadFile(board / "GAMES.XBD"), Lengthened(games, 212, 44));
  EXPECT_EQ(ReadFile(board / "DOORFILE.XBD"), Lengthened(doorfile, 212, 44));
  EXPECT_EQ(ReadFile(board / "GAMES.225"), games);
  EXPECT_EQ(ReadFile(board / "DOORFILE.225"), doorfile);
  EXPECT_EQ(ReadFile(board / "EVENT.XBD"), Lengthened(events, 133, 27));
  EXPECT_EQ(ReadFile(board / "EVENT.225"), events);

  EXPECT_EQ(LogFrom(board, "Renaming PROTO.XBD --> PROTO.225"),
            Join({Step("PROTO.XBD", "PROTO.225"),
                  PassedOver("DOORMAIN.XBD"),  // GAMES leads back to DOORMAIN
                  PassedOver("GAMES.XBD"),     // and to itself
                  NestedStep(),                // GAMES
                  PassedOver("games.XBD"),     // named a second time
                  PassedOver("EVENT.XBD"),     // the event step converted it
                  NestedStep(),                // DOORFILE
                  Step("DOORMAIN.XBD", "DOORMAIN.225"),
                  PassedOver("DOORFILE.XBD"),  // already converted as a nested table
                  Step("DOORSYSM.XBD", "DOORSYSM.225"), Step("DOORSYSF.XBD", "DOORSYSF.225")}));
}

// A table whose ".225" name is held by a file of an earlier run with other
// bytes (here read-only too) cannot be renamed: the kept file is named,
// then "File not found!!" for a top-level table, the empty line for a
// nested one, each counted, and neither converted.
TEST(DoorStepTest, TableThatCannotBeRenamedIsCountedAndLeftAlone) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  Bytes doorfile = DoorTable({DoorEntry(1, 'd', "GAMES")});
  Bytes games = DoorTable({DoorEntry(2, 'x', "")});
  xbd::testing::WriteFile(board / "DOORFILE.XBD", doorfile);
  xbd::testing::WriteFile(board / "GAMES.XBD", games);
  for (const char* backup : {"DOORFILE.225", "GAMES.225"}) {
    xbd::testing::WriteText(board / backup, "earlier run");
    xbd::testing::SetReadOnly(board / backup, true);
  }
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_EQ(LogFrom(board, "Renaming PROTO.XBD --> PROTO.225"),
            Join({Step("PROTO.XBD", "PROTO.225"),
                  Step("DOORMAIN.XBD", "DOORMAIN.225"),
                  {"", "", "GAMES.225 is kept: it differs from GAMES.XBD.", ""},
                  {"", "Renaming DOORFILE.XBD --> DOORFILE.225",
                   "DOORFILE.225 is kept: it differs from DOORFILE.XBD.", "File not found!!"},
                  Step("DOORSYSM.XBD", "DOORSYSM.225"),
                  Step("DOORSYSF.XBD", "DOORSYSF.225")}));
  EXPECT_EQ(ReadFile(board / "DOORFILE.XBD"), doorfile);
  EXPECT_EQ(ReadFile(board / "GAMES.XBD"), games);
  EXPECT_EQ(ReadText(board / "GAMES.225"), "earlier run");
}

// A nested table that can be neither opened nor created is counted, under
// the empty line of a nested table.
TEST(DoorStepTest, NestedTableThatCannotBeMadeIsCounted) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  xbd::testing::WriteFile(board / "DOORMAIN.XBD", DoorTable({DoorEntry(1, 'd', "NODIR\\GAMES")}));
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(LogFrom(board, "Renaming PROTO.XBD --> PROTO.225"), Join({Step("PROTO.XBD", "PROTO.225"),
                                                                      {""},
                                                                      Step("DOORMAIN.XBD", "DOORMAIN.225"),
                                                                      Step("DOORFILE.XBD", "DOORFILE.225"),
                                                                      Step("DOORSYSM.XBD", "DOORSYSM.225"),
                                                                      Step("DOORSYSF.XBD", "DOORSYSF.225")}));
  EXPECT_NE(run.out.find(ErrorsEnding()), std::string::npos);
}

// A read-only PROTO.XBD can be neither opened nor created anew (which
// would empty it): "Unable to create new PROTO.XBD.", counted, and the
// table stays as it was. A nested table that cannot be made, named twice,
// is counted once; the repeat is passed over like every repeat.
TEST(DoorStepTest, TablesThatCannotBeMadeAreCountedOnce) {
  TempDir board;
  WriteCleanBoardWithAllFiles(board.path());
  Bytes protocols = PatternBytes(212, 2);
  xbd::testing::WriteFile(board / "PROTO.XBD", protocols);
  xbd::testing::SetReadOnly(board / "PROTO.XBD", true);
  xbd::testing::WriteFile(board / "DOORMAIN.XBD",
                          DoorTable({DoorEntry(1, 'd', "NODIR\\GAMES"), DoorEntry(2, 'd', "nodir\\games")}));
  RunResult run = RunConvert(board.path());
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_EQ(LogFrom(board, "Renaming EVENT.XBD --> EVENT.225"), Join({Step("EVENT.XBD", "EVENT.225"),
                                                                      {"Unable to create new PROTO.XBD."},
                                                                      {""},
                                                                      PassedOver("nodir\\games.XBD"),
                                                                      Step("DOORMAIN.XBD", "DOORMAIN.225"),
                                                                      Step("DOORFILE.XBD", "DOORFILE.225"),
                                                                      Step("DOORSYSM.XBD", "DOORSYSM.225"),
                                                                      Step("DOORSYSF.XBD", "DOORSYSF.225")}));
  EXPECT_EQ(ReadFile(board / "PROTO.XBD"), protocols);
  EXPECT_FALSE(Exists(board / "PROTO.225"));
}

}  // namespace
}  // namespace xbd::convert
