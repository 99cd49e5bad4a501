// A name that reaches a FIFO, a socket or a device holds no board data:
// every file operation on it gives code 5 at once and leaves it in place.
// A FIFO is what matters most: opening one without care waits for its other
// end, for ever when there is none.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "disk/real_disk.h"
#include "records/failure.h"
#include "records/file_copy.h"
#include "records/record_file.h"
#include "records/text_file.h"
#include "testing/board_fixture.h"

namespace xbd {
namespace {

using testing::TempDir;

enum class Special { Fifo, Socket, Device };

// Makes `path` the special file; false when the host does not allow it.
bool MakeSpecial(Special kind, const std::string& path) {
  switch (kind) {
    case Special::Fifo:
      return ::mkfifo(path.c_str(), 0644) == 0;
    case Special::Device:
      return ::symlink("/dev/null", path.c_str()) == 0;
    case Special::Socket: {
      int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
      std::strcpy(address.sun_path, path.c_str());
      bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      ::close(fd);  // the socket file stays
      return bound;
    }
  }
  return false;
}

class SpecialFileTest : public testing::InTemporaryDirectory<::testing::TestWithParam<Special>> {
 protected:
  void SetUp() override {
    InTemporaryDirectory::SetUp();
    ASSERT_TRUE(MakeSpecial(GetParam(), dir_ / "ODD.XBD"));
    testing::WriteFile(dir_ / "PLAIN.XBD", {1, 2, 3});
    // A hang fails the test (SIGALRM ends it) instead of blocking the run.
    ::alarm(20);
  }
  void TearDown() override {
    ::alarm(0);
    InTemporaryDirectory::TearDown();
  }
  // The special file is still there and still special.
  void ExpectUntouched() {
    struct stat st;
    ASSERT_EQ(::lstat((dir_ / "ODD.XBD").c_str(), &st), 0);
    EXPECT_FALSE(S_ISREG(st.st_mode));
    EXPECT_EQ(testing::ReadFile(dir_ / "PLAIN.XBD"), (testing::Bytes{1, 2, 3}));
  }
  RealDisk host_{true};  // the syncs left out
  BoardDisk disk_{host_};
};

TEST_P(SpecialFileTest, EveryOperationIsRefusedWithCode5) {
  RecordFile record(disk_);
  EXPECT_EQ(record.OpenExisting("odd.xbd", 1), code::kAccessDenied);
  EXPECT_EQ(record.OpenExisting("ODD.XBD", 1, RecordFile::Access::ReadOnly), code::kAccessDenied);
  EXPECT_FALSE(record.IsOpen());
  EXPECT_EQ(record.Create("ODD.XBD", 1), code::kAccessDenied);

  TextFile text(disk_);
  EXPECT_EQ(text.OpenForReading("ODD.XBD"), code::kAccessDenied);
  EXPECT_EQ(text.OpenForAppending("ODD.XBD"), code::kAccessDenied);
  EXPECT_EQ(text.Create("ODD.XBD"), code::kAccessDenied);

  EXPECT_EQ(hostfile::CopyFile(disk_, "ODD.XBD", "COPY.XBD"), code::kAccessDenied);
  EXPECT_FALSE(testing::Exists(dir_ / "COPY.XBD"));
  EXPECT_EQ(hostfile::CopyFile(disk_, "PLAIN.XBD", "ODD.XBD"), code::kAccessDenied);
  EXPECT_EQ(hostfile::RenameFile(disk_, "ODD.XBD", "ODD.225"), code::kAccessDenied);
  EXPECT_FALSE(testing::Exists(dir_ / "ODD.225"));
  EXPECT_EQ(hostfile::DeleteFile(disk_, "ODD.XBD"), code::kAccessDenied);
  ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest,
                         ::testing::Values(Special::Fifo, Special::Socket, Special::Device),
                         [](const ::testing::TestParamInfo<Special>& info) {
                           switch (info.param) {
                             case Special::Fifo:
                               return "Fifo";
                             case Special::Socket:
                               return "Socket";
                             case Special::Device:
                               return "Device";
                           }
                           return "Other";
                         });

}  // namespace
}  // namespace xbd
