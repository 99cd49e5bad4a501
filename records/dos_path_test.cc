#include "records/dos_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "disk/memory_disk.h"
#include "records/record_file.h"

namespace xbd {
namespace {

// Each test on a disk in memory, in the main directory /b/main, with
// no drive mapped.
class DosPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_.AddDirectory("/b/main");
    disk_.SetCurrentDirectory("/b/main");
  }
  HostPath Resolve(std::string_view name) { return ResolveDosPath(board_, name); }
  MemoryDisk disk_;
  BoardDisk board_{disk_};
};

TEST(DosNameTest, CutsEachComponentTo83) {
  EXPECT_EQ(CutTo83("MAINFILE.XBD"), "MAINFILE.XBD");
  EXPECT_EQ(CutTo83("verylongname.text"), "verylong.tex");
  EXPECT_EQ(CutTo83("a.b.c"), "a.b");
  EXPECT_EQ(CutTo83("NOEXTENSIONS"), "NOEXTENS");
  EXPECT_EQ(CutTo83(".."), "..");
}

TEST_F(DosPathTest, MatchesExistingNamesWithoutRegardToCase) {
  disk_.AddFile("/b/main/Board.xbd", "x");
  for (const char* name : {"BOARD.XBD", "board.xbd", "Board.Xbd", "BOARD.XBDX", ".\\BOARD.XBD"}) {
    HostPath h = Resolve(name);
    ASSERT_EQ(h.code, 0) << name;
    EXPECT_TRUE(h.exists) << name;
    EXPECT_EQ(h.path, "/b/main/Board.xbd") << name;
  }
}

TEST_F(DosPathTest, AnExactSpellingWinsElseTheFirstInByteOrder) {
  disk_.AddFile("/b/main/board.xbd", "x");
  disk_.AddFile("/b/main/Board.xbd", "x");
  EXPECT_EQ(Resolve("board.xbd").path, "/b/main/board.xbd");
  EXPECT_EQ(Resolve("BOARD.XBD").path, "/b/main/Board.xbd");
}

TEST_F(DosPathTest, NewFilesGetTheUpperCaseSpelling) {
  HostPath h = Resolve("msg.225");
  EXPECT_EQ(h.code, 0);
  EXPECT_FALSE(h.exists);
  EXPECT_EQ(h.path, "/b/main/MSG.225");
}

TEST_F(DosPathTest, SubdirectoriesAndMissingDirectories) {
  disk_.AddDirectory("/b/main/Msg");
  disk_.AddFile("/b/main/Msg/general.hdr", "x");
  HostPath h = Resolve("MSG\\GENERAL.HDR");
  EXPECT_EQ(h.code, 0);
  EXPECT_EQ(h.path, "/b/main/Msg/general.hdr");
  EXPECT_EQ(Resolve("NOWHERE\\GENERAL.HDR").code, 3);
  // A file on the way is not a directory.
  EXPECT_EQ(Resolve("MSG\\GENERAL.HDR\\X").code, 3);
  EXPECT_EQ(Resolve("MSG\\\\GENERAL.HDR").code, 3);
}

TEST_F(DosPathTest, OnlySeventyNineCharactersAreUsed) {
  std::string dirs;
  while (dirs.size() < 76) dirs += "D\\";  // 76 characters of directories
  std::string name = dirs + "ABCDEFG";     // only "ABC" survives the cut
  std::string host = "/b/main";
  for (std::size_t i = 0; i < 38; ++i) host += "/D";
  disk_.AddDirectory(host);
  HostPath h = Resolve(name);
  ASSERT_EQ(h.code, 0);
  EXPECT_EQ(h.path, host + "/ABC");
}

TEST_F(DosPathTest, DrivesMapThroughTheEnvironment) {
  disk_.AddDirectory("/b/d/XBD/MSG");
  EXPECT_EQ(Resolve("D:\\XBD\\MSG\\MSG.XBD").code, 3);  // unmapped drive
  EXPECT_EQ(Resolve("\\XBD\\MSG.XBD").code, 3);         // C unmapped
  board_.drives().Map('D', "/b/d");
  HostPath h = Resolve("d:\\xbd\\msg\\msg.xbd");
  EXPECT_EQ(h.code, 0);
  EXPECT_EQ(h.path, "/b/d/XBD/MSG/MSG.XBD");
  board_.drives().Map('C', "/b/d");
  EXPECT_EQ(Resolve("\\XBD\\MSG\\MSG.XBD").path, "/b/d/XBD/MSG/MSG.XBD");
}

// What the programs tell on standard error: the first name on each letter
// without a mapping. A relative name with C unmapped stays in the main
// directory and is no such name; nor is one on a drive whose mapping
// leads nowhere.
TEST_F(DosPathTest, NotesEachDriveWithoutAMappingOnceWithItsFirstName) {
  board_.drives().Map('E', "/b/nowhere");
  for (const char* name :
       {"MSG\\MSG.XBD", "d:\\XBD\\A.XBD", "D:\\B.XBD", "\\XBD\\C.XBD", "C:\\D.XBD", "E:\\E.XBD"})
    EXPECT_EQ(Resolve(name).code, 3) << name;
  board_.drives().Map('E', "");
  using Noted = std::vector<std::pair<char, std::string>>;
  EXPECT_EQ(board_.caches().causes.unmappedDrives, (Noted{{'D', "d:\\XBD\\A.XBD"}, {'C', "\\XBD\\C.XBD"}}));
}

TEST_F(DosPathTest, DotDotNeverClimbsAboveTheRoot) {
  // Main directory outside drive C: relative names stay inside it.
  HostPath h = Resolve("..\\..\\..\\ESCAPE.TXT");
  EXPECT_EQ(h.path, "/b/main/ESCAPE.TXT");
  // A drive's root stays its root.
  disk_.AddDirectory("/b/d");
  board_.drives().Map('D', "/b/d");
  EXPECT_EQ(Resolve("D:\\..\\..\\X.TXT").path, "/b/d/X.TXT");
  // Main directory inside drive C: ".." may climb to C's root, no further.
  board_.drives().Map('C', "/b");
  EXPECT_EQ(Resolve("..\\D\\X.TXT").path, "/b/d/X.TXT");
  EXPECT_EQ(Resolve("..\\..\\..\\X.TXT").path, "/b/X.TXT");
}

// A tool that looks at a board from outside names its main directory; the
// names resolve as for a program run in it, not in the current directory.
TEST_F(DosPathTest, ResolvesFromAGivenMainDirectoryAsFromTheCurrentOne) {
  disk_.AddDirectory("/b/other/Msg");
  disk_.AddFile("/b/other/Msg/msg.xbd", "x");
  const std::string other = "/b/other";
  EXPECT_EQ(ResolveDosPathFrom(board_, other, "MSG\\MSG.XBD").path, other + "/Msg/msg.xbd");
  EXPECT_EQ(ResolveDosPathFrom(board_, other, "..\\X.TXT").path,
            other + "/X.TXT");  // C unmapped: stays inside
  EXPECT_EQ(ResolveDosPathFrom(board_, other, "C:\\OTHER\\MSG.XBD").code, 3);
  board_.drives().Map('C', "/b");
  EXPECT_EQ(ResolveDosPathFrom(board_, other, "C:\\OTHER\\MSG\\MSG.XBD").path, other + "/Msg/msg.xbd");
  EXPECT_EQ(ResolveDosPathFrom(board_, other, "..\\main\\X.TXT").path, "/b/main/X.TXT");
  EXPECT_EQ(ResolveDosPathFrom(board_, other, "X.TXT").path, other + "/X.TXT");
}

// The library keeps what it read of a directory and changes it with its
// own creates, renames and deletes; a change by anything else still shows
// at the next name resolved there.
TEST_F(DosPathTest, ListingsFollowOwnChangesAndNoticeOthers) {
  EXPECT_FALSE(Resolve("A.XBD").exists);
  RecordFile created(board_);
  ASSERT_EQ(created.Create("a.xbd", 1), 0);
  ASSERT_EQ(created.Close(), 0);
  EXPECT_EQ(Resolve("A.XBD").path, "/b/main/A.XBD");
  EXPECT_TRUE(Resolve("A.XBD").exists);
  disk_.AddFile("/b/main/b.xbd", "x");
  EXPECT_TRUE(Resolve("B.XBD").exists);
  ASSERT_EQ(hostfile::RenameFile(board_, "A.XBD", "C.XBD"), 0);
  EXPECT_FALSE(Resolve("A.XBD").exists);
  EXPECT_TRUE(Resolve("C.XBD").exists);
  ASSERT_EQ(disk_.Delete("/b/main/C.XBD"), 0);  // behind the library's back
  EXPECT_FALSE(Resolve("C.XBD").exists);
}

// While trusted, the library's own changes are all there is; once the span
// is over, what changed meanwhile by other means shows again.
TEST_F(DosPathTest, TrustedSpanSeesOwnChangesAndLooksAgainAfterwards) {
  disk_.AddDirectory("/b/main/Msg");
  disk_.AddFile("/b/main/Msg/x.hdr", "x");
  {
    TrustedDirectories trusted(board_);
    EXPECT_TRUE(Resolve("MSG\\X.HDR").exists);
    EXPECT_FALSE(Resolve("MSG\\NEW.HDR").exists);
    RecordFile created(board_);
    ASSERT_EQ(created.Create("MSG\\NEW.HDR", 1), 0);
    ASSERT_EQ(created.Close(), 0);
    EXPECT_EQ(Resolve("msg\\new.hdr").path, "/b/main/Msg/NEW.HDR");
    EXPECT_TRUE(Resolve("msg\\new.hdr").exists);
    ASSERT_EQ(hostfile::RenameFile(board_, "MSG\\X.HDR", "MSG\\X.225"), 0);
    EXPECT_FALSE(Resolve("MSG\\X.HDR").exists);
    EXPECT_EQ(Resolve("MSG\\X.225").path, "/b/main/Msg/X.225");
    EXPECT_TRUE(Resolve("MSG\\X.225").exists);
    ASSERT_EQ(hostfile::DeleteFile(board_, "MSG\\X.225"), 0);
    EXPECT_FALSE(Resolve("MSG\\X.225").exists);
    disk_.AddFile("/b/main/Msg/late.hdr", "x");
  }
  EXPECT_TRUE(Resolve("MSG\\LATE.HDR").exists);
  EXPECT_TRUE(Resolve("MSG\\NEW.HDR").exists);
  EXPECT_FALSE(Resolve("MSG\\X.HDR").exists);
}

}  // namespace
}  // namespace xbd
