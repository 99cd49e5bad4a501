/*
 * Runs CopyFile on real files in a temporary directory and checks both the result codes and the
 * bytes left on disk. The fixture puts a board disk over a real disk that skips syncs, and makes
 * the MSG directory that the DOS names refer to. Comparison of files is not exercised here.
 */
#include "records/file_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "disk/real_disk.h"
#include "records/board_disk.h"
#include "records/failure.h"
#include "testing/board_fixture.h"

namespace xbd {
namespace {

using testing::Bytes;

class FileCopyTest : public testing::InTemporaryDirectory<> {
 protected:
  void SetUp() override {
    testing::MakeDirectory(dir_ / "MSG");
    InTemporaryDirectory::SetUp();
  }
  RealDisk host_{true};  // the syncs left out
  // Takes host_ by reference, so it must stay declared after it.
  BoardDisk disk_{host_};
};

TEST_F(FileCopyTest, CopiesAndReplacesAnExistingTarget) {
  // Three full blocks of 65536 and a rest of 3392, so the copy loop runs several rounds.
  Bytes contents(200000);
  for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<std::uint8_t>(i * 7);
  testing::WriteFile(dir_ / "MSG/Msg.xbd", contents);
  EXPECT_EQ(hostfile::CopyFile(disk_, "msg\\MSG.XBD", "MSG.XBD"), 0);
  EXPECT_EQ(testing::ReadFile(dir_ / "MSG.XBD"), contents);

  testing::WriteFile(dir_ / "MSG/Msg.xbd", {1, 2, 3});
  // Three bytes over 200000: the old tail must be gone, and the lower-case name must find MSG.XBD.
  EXPECT_EQ(hostfile::CopyFile(disk_, "MSG\\MSG.XBD", "msg.xbd"), 0);
  EXPECT_EQ(testing::ReadFile(dir_ / "MSG.XBD"), (Bytes{1, 2, 3}));
  EXPECT_EQ(testing::ReadFile(dir_ / "MSG/Msg.xbd"), (Bytes{1, 2, 3}));
}

TEST_F(FileCopyTest, ResultCodes) {
  testing::WriteFile(dir_ / "MSG/MSG.XBD", {1});
  testing::WriteFile(dir_ / "KEEP.XBD", {9});
  testing::SetReadOnly(dir_ / "KEEP.XBD", true);
  EXPECT_EQ(hostfile::CopyFile(disk_, "MSG\\NONE.XBD", "NONE.XBD"), code::kFileNotFound);
  EXPECT_EQ(hostfile::CopyFile(disk_, "NODIR\\MSG.XBD", "MSG.XBD"), code::kPathNotFound);
  EXPECT_EQ(hostfile::CopyFile(disk_, "MSG\\MSG.XBD", "NODIR\\MSG.XBD"), code::kPathNotFound);
  EXPECT_EQ(hostfile::CopyFile(disk_, "MSG\\MSG.XBD", "KEEP.XBD"), code::kAccessDenied);
  // The same file in another letter case; the last check shows that it was not emptied.
  EXPECT_EQ(hostfile::CopyFile(disk_, "MSG\\MSG.XBD", "MSG\\msg.xbd"), code::kAccessDenied);
  EXPECT_EQ(hostfile::CopyFile(disk_, "MSG\\MSG.XBD", "MSG"), code::kAccessDenied);
  EXPECT_EQ(testing::ReadFile(dir_ / "KEEP.XBD"), (Bytes{9}));
  EXPECT_EQ(testing::ReadFile(dir_ / "MSG/MSG.XBD"), (Bytes{1}));
}

}  // namespace
}  // namespace xbd
