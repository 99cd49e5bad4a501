#include "records/dos_wildcard.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "disk/memory_disk.h"
#include "records/board_disk.h"

namespace xbd {
namespace {

TEST(DosWildcardTest, MatchesAsTheDosCommandsDo) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"XBD*.225", "XBDEXE.225", true},
      {"XBD*.225", "XBD.225", true},       // "*" may stand for nothing
      {"XBD*.225", "xbdovr.225", true},    // case does not matter
      {"XBD*.225", "XBDEXE.2250", false},  // not a DOS name
      {"XBD*.225", "XBDEXE.22", false},
      {"XBD*.225", "BOARD.225", false},
      {"XBD*.225", "XBDEXE", false},
      {"XBD*.225", "xbd-backup-of-everything.225", false},  // DOS cannot see it
      {"XBD?SORT.EXE", "XBDDSORT.EXE", true},
      {"XBD?SORT.EXE", "XBDSORT.EXE", false},  // "?" inside a part needs a character
      {"XBD?SORT.EXE", "XBDDSORT.EX", false},
      {"XBD??PRT.EXE", "XBDEXPRT.EXE", true},
      {"XBD??PRT.EXE", "XBDXPRT.EXE", false},
      {"XBD??PRT.EXE", "XBDEXPRT.EXE.BAK", false},
      {"XBD?.EXE", "XBD.EXE", true},  // a trailing "?" may match the padding
      {"XBD.EXE", "XBD.EXE", true},
      {"XBD.EXE", "XBD.EX", false},
      {"XBD.OVR", "XBD.OVR", true},
      {"MSG.XBD", "MSG.XBD", true},
      {"*.*", "ANY.TXT", true},
      {"*.*", "NOEXT", true},
      {"*", "NOEXT", true},
      {"*", "ANY.TXT", false},  // "*" alone leaves the extension blank
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesDosWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

TEST(DosWildcardTest, RenameTargetKeepsTheMatchedCharacters) {
  EXPECT_EQ(DosRenameTarget("XBD?SORT.225", "XBDDSORT.EXE"), "XBDDSORT.225");
  EXPECT_EQ(DosRenameTarget("XBD??PRT.225", "xbdimprt.exe"), "XBDIMPRT.225");
  EXPECT_EQ(DosRenameTarget("XBDEXE.225", "XBD.EXE"), "XBDEXE.225");
  EXPECT_EQ(DosRenameTarget("*.225", "XBDUSER.EXE"), "XBDUSER.225");
  EXPECT_EQ(DosRenameTarget("*.*", "Board.Xbd"), "BOARD.XBD");
  EXPECT_EQ(DosRenameTarget("A?.*", "B"), "A");  // padding never becomes a character
  EXPECT_EQ(DosRenameTarget("*.", "XBD.EXE"), "XBD");
}

// On a disk in memory; a FIFO, like a directory, is no file to match.
TEST(FindDosMatchesTest, ListsRegularFilesWithTheDirectoryPartInFront) {
  ::unsetenv("XBD_DRIVE_C");
  MemoryDisk disk;
  BoardDisk board{disk};
  for (const char* name : {"XBDEXE.225", "xbdovr.225", "XBD.EXE", "BOARD.225"}) disk.AddFile(name, "x");
  disk.AddDirectory("XBDDIR.225");
  disk.AddOther("XBDFIFO.225");
  disk.AddFile("Msg/GENERAL.HDR", "x");
  int code = -1;
  EXPECT_EQ(FindDosMatches(board, "XBD*.225", &code), (std::vector<std::string>{"XBDEXE.225", "xbdovr.225"}));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FindDosMatches(board, "MSG\\*.HDR", &code), (std::vector<std::string>{"MSG\\GENERAL.HDR"}));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(FindDosMatches(board, "NOWHERE\\*.*", &code).empty());
  EXPECT_EQ(code, 3);
}

}  // namespace
}  // namespace xbd
