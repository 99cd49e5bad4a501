// The summary of a rehearsal, on a board in memory: what the overlay kept
// is told file by file with layouts and records, the log's new lines, and
// the space against what is free.
#include "rehearsal/rehearsal_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "disk/memory_disk.h"
#include "disk/overlay_disk.h"

namespace xbd {
namespace {

// Writes `bytes` at the end of the file, making it when it is missing.
void Append(Disk& disk, const std::string& path, const std::string& bytes, OpenMode mode) {
  FileHandle handle = -1;
  ASSERT_EQ(disk.Open(path, mode, &handle, nullptr), 0) << path;
  std::size_t done = 0;
  ASSERT_EQ(disk.WriteAt(handle, -1, bytes.data(), bytes.size(), &done), 0) << path;
  ASSERT_EQ(disk.Close(handle), 0) << path;
}

class RehearsalSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board_.AddFile("/board/BOARD.XBD", std::string(1062, 'b'));
    board_.AddFile("/board/USER.XBD", std::string(2 * 936, 'u'));
    board_.AddFile("/board/CONVERT.LOG", "Old line\r\n");
    board_.AddFile("/board/XBD.225", std::string(100, 'x'));
    board_.AddDirectory("/elsewhere");
    board_.SetCurrentDirectory("/board");
    spill_.AddDirectory("/tmp");
  }

  // A run in the manner of CONVERT: a file renamed and made anew, one
  // rewritten larger, the log appended to, one removed, a scratch file
  // made and removed again, and a new file outside the main directory.
  void Rehearse(OverlayDisk& overlay) {
    ASSERT_EQ(overlay.Rename("/board/BOARD.XBD", "/board/BOARD.225"), 0);
    Append(overlay, "/board/BOARD.XBD", std::string(920, 'n'), OpenMode::CreateWriteOnly);
    Append(overlay, "/board/USER.XBD", std::string(936, 'v'), OpenMode::AppendOnly);
    Append(overlay, "/board/CONVERT.LOG", "First\r\nSecond\r\n", OpenMode::AppendOnly);
    ASSERT_EQ(overlay.Delete("/board/XBD.225"), 0);
    Append(overlay, "/board/SCRATCH.TMP", "gone", OpenMode::CreateWriteOnly);
    ASSERT_EQ(overlay.Delete("/board/SCRATCH.TMP"), 0);
    Append(overlay, "/elsewhere/NOTES.TXT", "12345", OpenMode::CreateWriteOnly);
  }

  MemoryDisk board_, spill_;
};

TEST_F(RehearsalSummaryTest, TellsEveryChangeWithItsLayoutTheLogLinesAndTheSpace) {
  board_.SetFreeSpace(1000000);
  OverlayDisk overlay(board_, spill_, {});
  Rehearse(overlay);
  const auto before = board_.Snapshot();
  EXPECT_EQ(RehearsalSummary(overlay),
            "\nDry run: no file was changed. A real run would leave these files changed:\n"
            "  renamed   BOARD.XBD to BOARD.225 (SystemRecord206, 1 record)\n"
            "  created   BOARD.XBD (SystemRecord226, 1 record)\n"
            "  rewritten USER.XBD (UserRecord206, 2 records before, 3 records after)\n"
            "  rewritten CONVERT.LOG (10 bytes before, 25 bytes after)\n"
            "  removed   XBD.225 (100 bytes)\n"
            "  created   /elsewhere/NOTES.TXT (5 bytes)\n"
            "CONVERT.LOG would gain 2 lines:\n"
            "    First\n"
            "    Second\n"
            "On the file system of /board: these files hold 3044 bytes now and would hold"
            " 4820 afterwards (1776 more); 1000000 bytes are free.\n");
  EXPECT_EQ(board_.Snapshot(), before) << "the summary only reads";
}

TEST_F(RehearsalSummaryTest, WarnsWhenTheGrowthDoesNotFit) {
  board_.SetFreeSpace(1000);
  OverlayDisk overlay(board_, spill_, {});
  Rehearse(overlay);
  const std::string summary = RehearsalSummary(overlay);
  EXPECT_NE(summary.find("(1776 more); 1000 bytes are free.\n"
                         "Warning: the 1776 bytes more do not fit into the free space there: a real"
                         " run would fail for want of it.\n"),
            std::string::npos)
      << summary;
}

TEST_F(RehearsalSummaryTest, SaysSoWhenNothingWouldChange) {
  OverlayDisk overlay(board_, spill_, {});
  FileHandle handle = -1;
  ASSERT_EQ(overlay.Open("/board/USER.XBD", OpenMode::ReadOnly, &handle, nullptr), 0);
  ASSERT_EQ(overlay.Close(handle), 0);
  EXPECT_EQ(RehearsalSummary(overlay), "\nDry run: no file was changed. A real run would change no file.\n");
}

// A file outside the main directory is none of the board's: its name and
// size tell its layout.
TEST_F(RehearsalSummaryTest, AFileOutsideTheBoardIsToldByItsNameAndSize) {
  OverlayDisk overlay(board_, spill_, {});
  Append(overlay, "/elsewhere/MSG.XBD", std::string(2 * 272, 'm'), OpenMode::CreateWriteOnly);
  const std::string summary = RehearsalSummary(overlay);
  EXPECT_NE(summary.find("  created   /elsewhere/MSG.XBD (MessageAreaRecord206, 2 records)\n"),
            std::string::npos)
      << summary;
}

}  // namespace
}  // namespace xbd
