// The files of a run are handed to the disk's write-back as they are
// closed, a hint for speed only: a disk that refuses it for every file
// gets the same conversion, byte for byte, screen and log included.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "convert/conversion_steps.h"
#include "convert/convert_run.h"
#include "disk/memory_disk.h"
#include "records/console.h"
#include "records/failure.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"
#include "testing/test_boards.h"

namespace xbd::convert {
namespace {

// A file system that takes no write-back hint (as some refuse it), and
// remembers the files it was asked for.
class RefusingWriteBack : public MemoryDisk {
 public:
  int Open(const std::string& path, OpenMode mode, FileHandle* handle, Entry* entry) override {
    int opened = MemoryDisk::Open(path, mode, handle, entry);
    if (opened == code::kOk) paths_[*handle] = path;
    return opened;
  }
  int StartWriteBack(FileHandle handle) override {
    asked.insert(paths_[handle]);
    return code::kAccessDenied;
  }
  std::set<std::string> asked;

 private:
  std::map<FileHandle, std::string> paths_;
};

void LoadBoard(MemoryDisk& disk, const xbd::testing::BoardTree& board) {
  disk.AddDirectory("/board");
  disk.SetCurrentDirectory("/board");
  for (const auto& [path, bytes] : board)
    disk.AddFile("/board/" + path, std::string(bytes.begin(), bytes.end()));
}

// The steps of a run on `disk`: their screen and error count.
std::pair<std::string, int> Convert(Disk& host) {
  std::string screen, errors;
  Console console(screen, errors, "");
  BoardDisk disk(host);
  ConvertRun run(disk, console);
  RunConversionSteps(run);
  console.FlushScreen();
  return {screen, run.log.ErrorCount};
}

TEST(WriteBackTest, RefusedHintConvertsTheSameBytes) {
  ::unsetenv("XBD_DRIVE_C");
  xbd::testing::TempDir dir;
  xbd::testing::WriteBoardWithEveryFile(dir.path());
  const xbd::testing::BoardTree board = xbd::testing::ReadTree(dir.path());

  MemoryDisk plain;
  LoadBoard(plain, board);
  RefusingWriteBack refusing;
  LoadBoard(refusing, board);
  const auto [plainScreen, plainErrors] = Convert(plain);
  const auto [screen, errors] = Convert(refusing);

  EXPECT_EQ(plainErrors, 0) << plainScreen;
  EXPECT_EQ(errors, 0) << screen;
  EXPECT_EQ(screen, plainScreen);
  EXPECT_EQ(refusing.Snapshot(), plain.Snapshot());
  // The hint was asked for the converted files, and for no file that was
  // only read.
  for (const char* converted : {"/board/USER.XBD", "/board/MSG/GENERAL.HDR", "/board/EVENT.XBD"})
    EXPECT_EQ(refusing.asked.count(converted), 1u) << converted;
  for (const std::string& path : refusing.asked) EXPECT_EQ(path.find(".225"), std::string::npos) << path;
}

}  // namespace
}  // namespace xbd::convert
