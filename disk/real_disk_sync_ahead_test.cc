// The syncs ahead of the real disk: what they sync, what they hold, and
// that a failed one is not lost.
#include "disk/real_disk_sync_ahead.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <string>

#include "disk/real_disk.h"
#include "disk/result_codes.h"
#include "testing/board_fixture.h"

namespace xbd {
namespace {

int CountIn(const char* directory) {
  int count = 0;
  DIR* dir = ::opendir(directory);
  while (dirent* entry = ::readdir(dir)) count += entry->d_name[0] != '.';
  ::closedir(dir);
  return count;
}

int OpenDescriptors() {
  return CountIn("/proc/self/fd") - 1;  // the listing's own
}

dev_t DeviceOf(int fd) {
  struct stat st;
  EXPECT_EQ(::fstat(fd, &st), 0);
  return st.st_dev;
}

struct TestFile {
  explicit TestFile(const std::string& path) : fd(::open(path.c_str(), O_CREAT | O_WRONLY, 0644)) {}
  ~TestFile() { ::close(fd); }
  int fd;
};

TEST(SyncAheadTest, SyncsTheFileSystemOfWrittenFilesAndSettles) {
  testing::TempDir dir;
  TestFile file(dir.path() + "/A");
  std::atomic<int> syncs{0};
  SyncAhead ahead(0, [&](int fd) {
    EXPECT_EQ(DeviceOf(fd), DeviceOf(file.fd));
    ++syncs;
    return 0;
  });
  ahead.Written(file.fd);
  EXPECT_TRUE(ahead.Settle(DeviceOf(file.fd)));
  EXPECT_EQ(syncs, 1);
  // Nothing asked since: settling again syncs nothing.
  EXPECT_TRUE(ahead.Settle(DeviceOf(file.fd)));
  EXPECT_EQ(syncs, 1);
}

TEST(SyncAheadTest, AsksForASyncOnceEnoughBytesWereWritten) {
  testing::TempDir dir;
  std::atomic<int> syncs{0};
  SyncAhead ahead(100, [&](int) {
    ++syncs;
    return 0;
  });
  TestFile file(dir.path() + "/A");
  ASSERT_EQ(::write(file.fd, std::string(40, 'x').data(), 40), 40);
  ahead.Written(file.fd);
  ahead.Written(file.fd);
  EXPECT_TRUE(ahead.Settle(DeviceOf(file.fd)));
  EXPECT_EQ(syncs, 0);  // 80 bytes
  ahead.Written(file.fd);
  EXPECT_TRUE(ahead.Settle(DeviceOf(file.fd)));
  EXPECT_EQ(syncs, 1);  // 120 bytes
  ahead.Written(file.fd);
  EXPECT_TRUE(ahead.Settle(DeviceOf(file.fd)));
  EXPECT_EQ(syncs, 1);  // 40 since
}

TEST(SyncAheadTest, FailedSyncFailsTheSettleOfItsFileSystemOnly) {
  testing::TempDir dir;
  TestFile file(dir.path() + "/A");
  std::atomic<int> syncs{0};
  SyncAhead ahead(0, [&](int) { return syncs++ == 0 ? -1 : 0; });
  ahead.Written(file.fd);
  EXPECT_FALSE(ahead.Settle(DeviceOf(file.fd)));
  EXPECT_TRUE(ahead.Settle(DeviceOf(file.fd) + 1));
  // A later sync that succeeds does not make the failure go away: the
  // disk told it once.
  ahead.Written(file.fd);
  EXPECT_FALSE(ahead.Settle(DeviceOf(file.fd)));
  EXPECT_EQ(syncs, 2);
}

TEST(SyncAheadTest, HoldsOneDescriptorPerFileSystemHoweverManyFilesWait) {
  testing::TempDir dir;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> syncs{0};
  const int before = OpenDescriptors();
  {
    SyncAhead ahead(0, [&](int) {
      if (syncs++ == 0) released.wait();  // the first sync is slow
      return 0;
    });
    for (int i = 0; i < 200; ++i) {
      TestFile file(dir.path() + "/F" + std::to_string(i));
      ahead.Written(file.fd);
    }
    // One under way, one waiting for the files written since.
    EXPECT_LE(OpenDescriptors(), before + 2);
    release.set_value();
    EXPECT_TRUE(ahead.Settle(0));
    EXPECT_LE(syncs, 2);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(SyncAheadTest, EndsWithSyncsPendingAndClosesTheirDescriptors) {
  testing::TempDir dir;
  const int before = OpenDescriptors();
  {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    SyncAhead ahead(0, [&](int) {
      released.wait();
      return 0;
    });
    TestFile first(dir.path() + "/A");
    ahead.Written(first.fd);
    TestFile second(dir.path() + "/B");
    ahead.Written(second.fd);
    release.set_value();
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

// Ctrl-C is for the program's own thread, which may be waiting in a read
// of the console that the signal must interrupt.
TEST(SyncAheadTest, TheThreadBlocksEverySignal) {
  testing::TempDir dir;
  TestFile file(dir.path() + "/A");
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<pid_t> thread;
  SyncAhead ahead(0, [&](int) {
    thread.set_value(::gettid());
    released.wait();
    return 0;
  });
  ahead.Written(file.fd);
  const pid_t tid = thread.get_future().get();
  std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
  std::string line;
  std::string blocked;
  while (std::getline(status, line))
    if (line.rfind("SigBlk:", 0) == 0) blocked = line.substr(7);
  release.set_value();
  ASSERT_FALSE(blocked.empty());
  const unsigned long long mask = std::stoull(blocked, nullptr, 16);
  EXPECT_NE(mask & (1ull << (SIGINT - 1)), 0u);
  EXPECT_NE(mask & (1ull << (SIGTERM - 1)), 0u);
  EXPECT_NE(mask & (1ull << (SIGXFSZ - 1)), 0u);
}

// The real disk as a conversion uses it: new files written, each one's
// write-back started as it closes, one sync at the end.
TEST(SyncAheadTest, TheRealDiskSyncsAheadOnceEnoughIsWrittenAndItsOwnSyncStillDecides) {
  testing::TempDir dir;
  const int threads = CountIn("/proc/self/task");
  const std::string block(1 << 20, 'x');
  {
    RealDisk disk(false);
    for (int file = 0; file < 2; ++file) {
      FileHandle handle = -1;
      ASSERT_EQ(
          disk.Open(dir.path() + "/F" + std::to_string(file), OpenMode::CreateReadWrite, &handle, nullptr),
          code::kOk);
      for (int i = 0; i < 20; ++i) {
        std::size_t done = 0;
        ASSERT_EQ(disk.WriteAt(handle, std::int64_t{i} << 20, block.data(), block.size(), &done), code::kOk);
      }
      EXPECT_EQ(disk.StartWriteBack(handle), code::kOk);
      EXPECT_EQ(disk.Close(handle), code::kOk);
      // 20 MiB: not yet; 40 MiB: a sync ahead, on a thread of its own.
      EXPECT_EQ(CountIn("/proc/self/task"), file == 0 ? threads : threads + 1);
    }
    EXPECT_EQ(disk.SyncFileSystem(dir.path()), code::kOk);
  }
  EXPECT_EQ(CountIn("/proc/self/task"), threads);
}

}  // namespace
}  // namespace xbd
