#include "records/dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "records/record_file.h"
#include "records/testing/board_fixture.h"

namespace xbd {
namespace {

using testing::TempDir;

// Runs each test inside a fresh main directory, with drive C unmapped.
class DosPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
    saved_ = buffer;
    ::unsetenv("XBD_DRIVE_C");
    ::unsetenv("XBD_DRIVE_D");
    testing::MakeDirectory(dir_ / "main");
    ASSERT_EQ(::chdir((dir_ / "main").c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(saved_.c_str()), 0);
    ::unsetenv("XBD_DRIVE_C");
    ::unsetenv("XBD_DRIVE_D");
  }
  std::string Real(const std::string& p) {
    char buffer[4096];
    return ::realpath(p.c_str(), buffer) ? buffer : p;
  }
  TempDir dir_;
  std::string saved_;
};

TEST(DosNameTest, CutsEachComponentTo83) {
  EXPECT_EQ(CutTo83("MAINFILE.XBD"), "MAINFILE.XBD");
  EXPECT_EQ(CutTo83("verylongname.text"), "verylong.tex");
  EXPECT_EQ(CutTo83("a.b.c"), "a.b");
  EXPECT_EQ(CutTo83("NOEXTENSIONS"), "NOEXTENS");
  EXPECT_EQ(CutTo83(".."), "..");
}

TEST_F(DosPathTest, MatchesExistingNamesWithoutRegardToCase) {
  testing::WriteFile(dir_ / "main/Board.xbd", {1});
  for (const char* name : {"BOARD.XBD", "board.xbd", "Board.Xbd", "BOARD.XBDX", ".\\BOARD.XBD"}) {
    HostPath h = ResolveDosPath(name);
    ASSERT_EQ(h.code, 0) << name;
    EXPECT_TRUE(h.exists) << name;
    EXPECT_EQ(h.path, Real(dir_ / "main") + "/Board.xbd") << name;
  }
}

TEST_F(DosPathTest, NewFilesGetTheUpperCaseSpelling) {
  HostPath h = ResolveDosPath("msg.225");
  EXPECT_EQ(h.code, 0);
  EXPECT_FALSE(h.exists);
  EXPECT_EQ(h.path, Real(dir_ / "main") + "/MSG.225");
}

TEST_F(DosPathTest, SubdirectoriesAndMissingDirectories) {
  testing::MakeDirectory(dir_ / "main/Msg");
  testing::WriteFile(dir_ / "main/Msg/general.hdr", {1});
  HostPath h = ResolveDosPath("MSG\\GENERAL.HDR");
  EXPECT_EQ(h.code, 0);
  EXPECT_EQ(h.path, Real(dir_ / "main") + "/Msg/general.hdr");
  EXPECT_EQ(ResolveDosPath("NOWHERE\\GENERAL.HDR").code, 3);
  // A file on the way is not a directory.
  EXPECT_EQ(ResolveDosPath("MSG\\GENERAL.HDR\\X").code, 3);
  EXPECT_EQ(ResolveDosPath("MSG\\\\GENERAL.HDR").code, 3);
}

TEST_F(DosPathTest, OnlySeventyNineCharactersAreUsed) {
  std::string dirs;
  while (dirs.size() < 76) dirs += "D\\";  // 76 characters of directories
  std::string name = dirs + "ABCDEFG";     // only "ABC" survives the cut
  std::string host = Real(dir_ / "main");
  for (std::size_t i = 0; i < 38; ++i) {
    host += "/D";
    testing::MakeDirectory(host);
  }
  HostPath h = ResolveDosPath(name);
  ASSERT_EQ(h.code, 0);
  EXPECT_EQ(h.path, host + "/ABC");
}

TEST_F(DosPathTest, DrivesMapThroughTheEnvironment) {
  testing::MakeDirectory(dir_ / "d/XBD/MSG");
  EXPECT_EQ(ResolveDosPath("D:\\XBD\\MSG\\MSG.XBD").code, 3);  // unmapped drive
  EXPECT_EQ(ResolveDosPath("\\XBD\\MSG.XBD").code, 3);          // C unmapped
  ::setenv("XBD_DRIVE_D", (dir_ / "d").c_str(), 1);
  HostPath h = ResolveDosPath("d:\\xbd\\msg\\msg.xbd");
  EXPECT_EQ(h.code, 0);
  EXPECT_EQ(h.path, Real(dir_ / "d") + "/XBD/MSG/MSG.XBD");
  ::setenv("XBD_DRIVE_C", (dir_ / "d").c_str(), 1);
  EXPECT_EQ(ResolveDosPath("\\XBD\\MSG\\MSG.XBD").path, Real(dir_ / "d") + "/XBD/MSG/MSG.XBD");
}

TEST_F(DosPathTest, DotDotNeverClimbsAboveTheRoot) {
  // Main directory outside drive C: relative names stay inside it.
  HostPath h = ResolveDosPath("..\\..\\..\\ESCAPE.TXT");
  EXPECT_EQ(h.path, Real(dir_ / "main") + "/ESCAPE.TXT");
  // A drive's root stays its root.
  testing::MakeDirectory(dir_ / "d");
  ::setenv("XBD_DRIVE_D", (dir_ / "d").c_str(), 1);
  EXPECT_EQ(ResolveDosPath("D:\\..\\..\\X.TXT").path, Real(dir_ / "d") + "/X.TXT");
  // Main directory inside drive C: ".." may climb to C's root, no further.
  ::setenv("XBD_DRIVE_C", dir_.path().c_str(), 1);
  EXPECT_EQ(ResolveDosPath("..\\D\\X.TXT").path, Real(dir_.path()) + "/d/X.TXT");
  EXPECT_EQ(ResolveDosPath("..\\..\\..\\X.TXT").path, Real(dir_.path()) + "/X.TXT");
}

// A tool that looks at a board from outside names its main directory; the
// names resolve as for a program run in it, not in the current directory.
TEST_F(DosPathTest, ResolvesFromAGivenMainDirectoryAsFromTheCurrentOne) {
  testing::MakeDirectory(dir_ / "other/Msg");
  testing::WriteFile(dir_ / "other/Msg/msg.xbd", {1});
  const std::string other = Real(dir_ / "other");
  EXPECT_EQ(ResolveDosPathFrom(other, "MSG\\MSG.XBD").path, other + "/Msg/msg.xbd");
  EXPECT_EQ(ResolveDosPathFrom(other, "..\\X.TXT").path, other + "/X.TXT");  // C unmapped: stays inside
  EXPECT_EQ(ResolveDosPathFrom(other, "C:\\OTHER\\MSG.XBD").code, 3);
  ::setenv("XBD_DRIVE_C", dir_.path().c_str(), 1);
  EXPECT_EQ(ResolveDosPathFrom(other, "C:\\OTHER\\MSG\\MSG.XBD").path, other + "/Msg/msg.xbd");
  EXPECT_EQ(ResolveDosPathFrom(other, "..\\main\\X.TXT").path, Real(dir_.path()) + "/main/X.TXT");
  EXPECT_EQ(ResolveDosPathFrom(other, "X.TXT").path, other + "/X.TXT");
}

// The library keeps what it read of a directory and changes it with its
// own creates, renames and deletes; a change by anything else still shows
// at the next name resolved there.
TEST_F(DosPathTest, ListingsFollowOwnChangesAndNoticeOthers) {
  EXPECT_FALSE(ResolveDosPath("A.XBD").exists);
  RecordFile created;
  ASSERT_EQ(created.Create("a.xbd", 1), 0);
  ASSERT_EQ(created.Close(), 0);
  EXPECT_EQ(ResolveDosPath("A.XBD").path, Real(dir_ / "main") + "/A.XBD");
  EXPECT_TRUE(ResolveDosPath("A.XBD").exists);
  testing::WriteFile(dir_ / "main/b.xbd", {1});
  EXPECT_TRUE(ResolveDosPath("B.XBD").exists);
  ASSERT_EQ(hostfile::RenameFile("A.XBD", "C.XBD"), 0);
  EXPECT_FALSE(ResolveDosPath("A.XBD").exists);
  EXPECT_TRUE(ResolveDosPath("C.XBD").exists);
  ASSERT_EQ(std::remove((dir_ / "main/C.XBD").c_str()), 0);
  EXPECT_FALSE(ResolveDosPath("C.XBD").exists);
}

// While trusted, the library's own changes are all there is; once the span
// is over, what changed meanwhile by other means shows again.
TEST_F(DosPathTest, TrustedSpanSeesOwnChangesAndLooksAgainAfterwards) {
  testing::MakeDirectory(dir_ / "main/Msg");
  testing::WriteFile(dir_ / "main/Msg/x.hdr", {1});
  {
    TrustedDirectories trusted;
    EXPECT_TRUE(ResolveDosPath("MSG\\X.HDR").exists);
    EXPECT_FALSE(ResolveDosPath("MSG\\NEW.HDR").exists);
    RecordFile created;
    ASSERT_EQ(created.Create("MSG\\NEW.HDR", 1), 0);
    ASSERT_EQ(created.Close(), 0);
    EXPECT_EQ(ResolveDosPath("msg\\new.hdr").path, Real(dir_ / "main") + "/Msg/NEW.HDR");
    EXPECT_TRUE(ResolveDosPath("msg\\new.hdr").exists);
    ASSERT_EQ(hostfile::RenameFile("MSG\\X.HDR", "MSG\\X.225"), 0);
    EXPECT_FALSE(ResolveDosPath("MSG\\X.HDR").exists);
    EXPECT_EQ(ResolveDosPath("MSG\\X.225").path, Real(dir_ / "main") + "/Msg/X.225");
    EXPECT_TRUE(ResolveDosPath("MSG\\X.225").exists);
    ASSERT_EQ(hostfile::DeleteFile("MSG\\X.225"), 0);
    EXPECT_FALSE(ResolveDosPath("MSG\\X.225").exists);
    testing::WriteFile(dir_ / "main/Msg/late.hdr", {1});
  }
  EXPECT_TRUE(ResolveDosPath("MSG\\LATE.HDR").exists);
  EXPECT_TRUE(ResolveDosPath("MSG\\NEW.HDR").exists);
  EXPECT_FALSE(ResolveDosPath("MSG\\X.HDR").exists);
}

}  // namespace
}  // namespace xbd
