#include "records/stable_storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "disk/real_disk.h"
#include "records/board_disk.h"
#include "records/failure.h"
#include "testing/board_fixture.h"

namespace xbd {
namespace {

class StableStorageTest : public testing::InTemporaryDirectory<> {
 protected:
  void SetUp() override {
    testing::MakeDirectory(dir_ / "MSG");
    InTemporaryDirectory::SetUp();
  }
  RealDisk host_{true};  // the syncs left out
  BoardDisk disk_{host_};
};

// The file system of a name is that of its directory, which must resolve;
// the file itself need not exist.
TEST_F(StableStorageTest, SyncsTheFileSystemOfTheNamesDirectory) {
  EXPECT_EQ(SyncFileSystem(disk_, ""), code::kOk);
  EXPECT_EQ(SyncFileSystem(disk_, "USER.XBD"), code::kOk);
  EXPECT_EQ(SyncFileSystem(disk_, "msg\\GENERAL.HDR"), code::kOk);
  EXPECT_EQ(SyncFileSystem(disk_, "MSG\\"), code::kOk);
  EXPECT_EQ(SyncFileSystem(disk_, "NODIR\\USER.XBD"), code::kPathNotFound);
}

TEST_F(StableStorageTest, OneNamePerFileSystemInTheirOrder) {
  // The temporary directory and /proc are two file systems; a name that
  // does not resolve is kept for its sync to report.
  disk_.drives().Map('P', "/proc");
  const std::vector<std::string> names = {"CONVERT.LOG", "MSG\\A.HDR", "P:\\X",
                                          "NODIR\\B",    "USER.XBD",   "P:\\self\\Y"};
  EXPECT_EQ(OnePerFileSystem(disk_, names), (std::vector<std::string>{"CONVERT.LOG", "P:\\X", "NODIR\\B"}));
}

}  // namespace
}  // namespace xbd
