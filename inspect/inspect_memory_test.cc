// xbd-inspect reads a record only when it shows it: on files larger than
// memory, sparse files of 20 GiB (made with ftruncate, they take no room on
// the disk), with the program's peak resident memory (ru_maxrss) measured
// (no address-space limit: the sanitizer builds reserve terabytes of it);
// and a read that fails after some records were shown.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "disk/memory_disk.h"
#include "inspect/inspect_run.h"
#include "testing/board_fixture.h"

namespace xbd::inspect {
namespace {

constexpr std::int64_t kGiB = std::int64_t{1} << 30;
constexpr long kPeakLimitKiB = 64 * 1024;

void MakeSparseFile(const std::string& path, std::int64_t size) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::ftruncate(fd, size), 0) << path;
  ::close(fd);
}

void WriteAt(const std::string& path, std::int64_t offset, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size())) << path;
  ::close(fd);
}

TEST(InspectLargeFile, ReadsOnlyWhatItShows) {
  testing::TempDir dir;
  testing::MakeDirectory(dir / "small");
  testing::MakeDirectory(dir / "large");
  MakeSparseFile(dir / "small/USER.225", kGiB);
  MakeSparseFile(dir / "large/USER.225", 20 * kGiB);  // 22943201 records of 936 bytes, and 344 bytes
  MakeSparseFile(dir / "large/USER.XBD", 20 * kGiB);  // a multiple of no user record
  MakeSparseFile(dir / "large/GENERAL.MSG", 20 * kGiB);
  // The last record's name, and a block's text, far past 4 GiB.
  WriteAt(dir / "large/USER.225", std::int64_t{22943200} * 936 + 2, "\x05HELLO");
  WriteAt(dir / "large/GENERAL.MSG", std::int64_t{167772159} * 128, "Last words.\r");

  const struct {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> shows;
  } cases[] = {
      // First a file of 1 GiB: a program that read whole files would stop
      // the test here, before it read one of 20 GiB.
      {{"small/USER.225", "--records", "1147159-18446744073709551615"}, 0, {"\nRecord 1147159\n"}},
      {{"large/USER.225", "--records", "22943199-18446744073709551615"},
       0,
       {"\nRecord 22943199\n", "\"HELLO\" (length 5)",
        "large/USER.225: 344 bytes left over after the last whole record\n"}},
      {{"large/USER.XBD"}, 2, {"xbd-inspect: large/USER.XBD: its size (21474836480 bytes) fits none of "}},
      {{"large/GENERAL.MSG", "--record", "167772159", "--json"},
       0,
       {"{\"block\": 167772159, \"text\": \"Last words.\\u000d\\u0000"}},
      {{"--diff", "large/USER.225", "large/USER.XBD", "--layout", ",UserRecord226", "--records",
        "11184809-11184810", "--changed-only", "--json"},
       0,
       {"{\"record\": 11184809, \"values\": [",
        "{\"record\": 11184810, \"only_in\": \"OLD\", \"values\": ["}},
  };
  for (const auto& c : cases) {
    const testing::RunResult run = testing::Run("xbd-inspect", dir.path(), testing::WithArgs(c.args));
    const std::string what = c.args[0] + " " + c.args.back();
    EXPECT_EQ(run.status, c.status) << what << "\n" << run.out.substr(0, 2000);
    for (const std::string& text : c.shows)
      EXPECT_NE(run.out.find(text), std::string::npos) << what << ": " << text;
    ASSERT_LT(run.peakResidentKiB, kPeakLimitKiB) << what;
  }
}

// A disk whose reads fail from one offset on, as a bad sector does.
class FailingReads : public MemoryDisk {
 public:
  explicit FailingReads(std::int64_t from) : from_(from) {}
  int ReadAt(FileHandle handle, std::int64_t offset, void* data, std::size_t size,
             std::size_t* done) override {
    if (offset >= from_) {
      *done = 0;
      return 5;
    }
    return MemoryDisk::ReadAt(handle, offset, data, size, done);
  }

 private:
  std::int64_t from_;
};

TEST(InspectReading, SaysSoWhenARecordCannotBeReadAfterOthersWereShown) {
  for (const bool diff : {false, true}) {
    FailingReads disk(936);
    disk.AddFile("/USER.225", std::string(3 * 936, '\0'));
    disk.AddFile("/USER.OLD", std::string(3 * 919, '\0'));
    BoardDisk board(disk);
    Request request;
    request.diff = diff;
    request.files =
        diff ? std::vector<std::string>{"/USER.OLD", "/USER.225"} : std::vector<std::string>{"/USER.225"};
    request.layoutNames.resize(request.files.size());
    std::ostringstream out, err;
    EXPECT_EQ(RunInspect(board, request, out, err), 1) << diff;
    EXPECT_NE(out.str().find("\nRecord 0\n"), std::string::npos) << diff;
    EXPECT_EQ(out.str().find("Record 1"), std::string::npos) << diff;
    // The old file's record 1 (at 919) is read; the new one's is not.
    EXPECT_EQ(err.str(), "xbd-inspect: /USER.225: cannot be read\n") << diff;
    EXPECT_EQ(disk.OpenHandles(), 0u);
  }
}

}  // namespace
}  // namespace xbd::inspect
