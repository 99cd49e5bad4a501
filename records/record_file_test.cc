#include "records/record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "disk/real_disk.h"
#include "records/failure.h"
#include "records/source_location.h"
#include "records/text_file.h"
#include "testing/board_fixture.h"

namespace xbd {
namespace {

using testing::Bytes;
using testing::TempDir;

class RecordFileTest : public testing::InTemporaryDirectory<> {
 protected:
  RealDisk host_{true};  // the syncs left out
  BoardDisk disk_{host_};
};

TEST_F(RecordFileTest, CountIgnoresTrailingBytesAndReadPastEndIs100) {
  testing::WriteFile(dir_ / "Data.xbd", Bytes(10, 7));  // three records of 3, one byte over
  RecordFile f(disk_);
  ASSERT_EQ(f.OpenExisting("DATA.XBD", 3), 0);
  std::int32_t n = -1;
  ASSERT_EQ(f.Count(n), 0);
  EXPECT_EQ(n, 3);
  std::uint8_t record[3];
  ASSERT_EQ(f.Seek(2), 0);
  EXPECT_EQ(f.Read(record), 0);
  EXPECT_EQ(f.Read(record), code::kReadPastEnd);
  EXPECT_EQ(f.Close(), 0);
  EXPECT_EQ(f.Close(), code::kNotOpen);
  EXPECT_EQ(f.Count(n), code::kNotOpen);
  EXPECT_EQ(f.Seek(0), code::kNotOpen);
}

TEST_F(RecordFileTest, WriteAtCountAppendsAndCreateEmpties) {
  RecordFile f(disk_);
  ASSERT_EQ(f.Create("new.xbd", 2), 0);
  const std::uint8_t a[2] = {1, 2}, b[2] = {3, 4};
  EXPECT_EQ(f.Write(a), 0);
  std::int32_t n = 0;
  f.Count(n);
  EXPECT_EQ(f.Seek(n), 0);
  EXPECT_EQ(f.Write(b), 0);
  EXPECT_EQ(f.Close(), 0);
  EXPECT_EQ(testing::ReadFile(dir_ / "NEW.XBD"), (Bytes{1, 2, 3, 4}));
  ASSERT_EQ(f.Create("NEW.XBD", 2), 0);  // an existing file keeps its host name
  f.Close();
  EXPECT_TRUE(testing::ReadFile(dir_ / "NEW.XBD").empty());
}

TEST_F(RecordFileTest, ResultCodesOfOpening) {
  RecordFile f(disk_);
  EXPECT_EQ(f.OpenExisting("MISSING.XBD", 1), code::kFileNotFound);
  EXPECT_EQ(f.OpenExisting("NODIR\\MISSING.XBD", 1), code::kPathNotFound);
  EXPECT_EQ(f.Create("NODIR\\NEW.XBD", 1), code::kPathNotFound);
  testing::MakeDirectory(dir_ / "SUB");
  EXPECT_EQ(f.OpenExisting("SUB", 1), code::kAccessDenied);
  EXPECT_EQ(f.Create("SUB", 1), code::kAccessDenied);
}

// The DOS read-only attribute holds for root too: the library checks the
// owner-write bit itself instead of trusting the kernel to refuse.
TEST_F(RecordFileTest, ReadOnlyFilesRefuseWritingCreatingAndDeletingEvenForRoot) {
  testing::WriteFile(dir_ / "BOARD.XBD", Bytes(4, 9));
  testing::SetReadOnly(dir_ / "BOARD.XBD", true);
  RecordFile f(disk_);
  EXPECT_EQ(f.OpenExisting("board.xbd", 2), code::kAccessDenied);
  EXPECT_EQ(f.Create("board.xbd", 2), code::kAccessDenied);
  f.Assign("BOARD.XBD", 2);
  EXPECT_EQ(f.Delete(), code::kAccessDenied);
  EXPECT_EQ(testing::ReadFile(dir_ / "BOARD.XBD"), Bytes(4, 9));
  // Reading is allowed where only reading is asked for, and so is renaming.
  EXPECT_EQ(f.OpenExisting("BOARD.XBD", 2, RecordFile::Access::ReadOnly), 0);
  std::uint8_t r[2];
  EXPECT_EQ(f.Read(r), 0);
  EXPECT_EQ(f.Write(r), code::kAccessDenied);
  f.Close();
  EXPECT_EQ(f.Rename("BOARD.225"), 0);
  EXPECT_TRUE(testing::Exists(dir_ / "BOARD.225"));
}

TEST_F(RecordFileTest, RenameNeverReplacesAndDeleteNeedsAFile) {
  testing::WriteFile(dir_ / "User.xbd", {1});
  testing::WriteFile(dir_ / "user.225", {2});
  RecordFile f(disk_);
  f.Assign("USER.XBD", 1);
  EXPECT_EQ(f.Rename("USER.225"), code::kAccessDenied);
  EXPECT_EQ(testing::ReadFile(dir_ / "user.225"), Bytes{2});
  f.Assign("MISSING.XBD", 1);
  EXPECT_EQ(f.Rename("OTHER.XBD"), code::kFileNotFound);
  EXPECT_EQ(f.Delete(), code::kFileNotFound);
  f.Assign("USER.225", 1);
  EXPECT_EQ(f.Delete(), 0);
  f.Assign("USER.XBD", 1);
  EXPECT_EQ(f.Rename("USER.225"), 0);
  EXPECT_TRUE(testing::Exists(dir_ / "USER.225"));  // the new name in upper case
  EXPECT_FALSE(testing::Exists(dir_ / "User.xbd"));
}

// Appends wait in a buffer; a full disk shows when they are written out,
// at the latest when the file is closed, and never reads as success.
TEST_F(RecordFileTest, FullDiskIsCode101AtTheLatestOnClose) {
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1536;
  Bytes record(1024, 1);

  RecordFile appended(disk_);
  ASSERT_EQ(appended.Create("BIG.XBD", 1024), 0);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_EQ(appended.Write(record.data()), 0);
  EXPECT_EQ(appended.Write(record.data()), 0);  // pending
  EXPECT_EQ(appended.Close(), code::kDiskFull);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_EQ(testing::ReadFile(dir_ / "BIG.XBD").size(), 1536u);

  // A write inside or past the end of the file goes to disk at once.
  RecordFile inPlace(disk_);
  ASSERT_EQ(inPlace.OpenExisting("BIG.XBD", 1024), 0);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_EQ(inPlace.Seek(0), 0);
  EXPECT_EQ(inPlace.Write(record.data()), 0);
  EXPECT_EQ(inPlace.Seek(1), 0);
  EXPECT_EQ(inPlace.Write(record.data()), code::kDiskFull);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  inPlace.Close();
}

// The buffer goes out in whole blocks, but a file-size limit is met by the
// same write as if every pending byte went out each time the buffer filled:
// the one that filled it the second time here, not a later one.
TEST_F(RecordFileTest, SizeLimitIsMetByTheWriteThatFillsTheBuffer) {
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 131500;  // past two whole blocks, short of the second fill
  const Bytes record(1000, 7);
  RecordFile f(disk_);
  ASSERT_EQ(f.Create("LIMIT.XBD", 1000), 0);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int failedAt = -1;
  for (int i = 0; i < 200 && failedAt < 0; ++i)
    if (f.Write(record.data()) != 0) failedAt = i;
  EXPECT_EQ(f.Close(), code::kDiskFull);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_EQ(failedAt, 131);  // 132 records: 132000 bytes
  EXPECT_EQ(testing::ReadFile(dir_ / "LIMIT.XBD"), Bytes(131500, 7));
}

TEST_F(RecordFileTest, BufferedRecordsReadBackAndRewriteConsistently) {
  RecordFile f(disk_);
  ASSERT_EQ(f.Create("LIST.XBD", 4), 0);
  for (std::uint8_t i = 0; i < 100; ++i) {
    const std::uint8_t r[4] = {i, i, i, i};
    ASSERT_EQ(f.Write(r), 0);
  }
  std::int32_t n = 0;
  ASSERT_EQ(f.Count(n), 0);
  EXPECT_EQ(n, 100);
  std::uint8_t r[4];
  ASSERT_EQ(f.Seek(99), 0);
  ASSERT_EQ(f.Read(r), 0);  // a pending record
  EXPECT_EQ(r[0], 99);
  ASSERT_EQ(f.Seek(10), 0);
  ASSERT_EQ(f.Read(r), 0);
  ASSERT_EQ(f.Read(r), 0);  // sequential: read ahead from here on
  const std::uint8_t changed[4] = {200, 200, 200, 200};
  ASSERT_EQ(f.Seek(12), 0);
  ASSERT_EQ(f.Write(changed), 0);
  ASSERT_EQ(f.Seek(12), 0);
  ASSERT_EQ(f.Read(r), 0);  // not the stale copy read ahead
  EXPECT_EQ(r[0], 200);
  ASSERT_EQ(f.Close(), 0);
  Bytes disk = testing::ReadFile(dir_ / "LIST.XBD");
  ASSERT_EQ(disk.size(), 400u);
  EXPECT_EQ(disk[12 * 4], 200);
  EXPECT_EQ(disk[99 * 4], 99);
}

// Another file being opened writes out what is pending, so the bytes are on
// disk for anything that reads them by name.
TEST_F(RecordFileTest, OpeningAnotherFileWritesPendingAppends) {
  RecordFile writer(disk_);
  ASSERT_EQ(writer.Create("A.XBD", 2), 0);
  const std::uint8_t r[2] = {5, 6};
  ASSERT_EQ(writer.Write(r), 0);
  RecordFile reader(disk_);
  ASSERT_EQ(reader.OpenExisting("A.XBD", 2, RecordFile::Access::ReadOnly), 0);
  std::int32_t n = 0;
  reader.Count(n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(testing::ReadFile(dir_ / "A.XBD"), (Bytes{5, 6}));
}

// Appends go out in whole blocks, so a record can lie half on disk and
// half pending; a record built in the buffer's room is written in place,
// also when another file's opening has written the buffer out meanwhile.
TEST_F(RecordFileTest, AppendsSplitByBlocksAndBuiltInPlaceStayWhole) {
  constexpr std::size_t kSize = 1000;  // no divisor of the block size
  constexpr int kRecords = 140;        // a little over two blocks
  Bytes expected;
  RecordFile f(disk_);
  ASSERT_EQ(f.Create("BLOCKS.XBD", kSize), 0);
  for (int i = 0; i < kRecords; ++i) {
    Bytes record(kSize, static_cast<std::uint8_t>(i % 251));
    record[0] = static_cast<std::uint8_t>(i / 251);
    expected.insert(expected.end(), record.begin(), record.end());
    std::int32_t end = 0;
    if (i % 3 == 0) {  // from a buffer of its own
      ASSERT_EQ(f.Count(end), 0);
      ASSERT_EQ(f.Seek(end), 0);
      ASSERT_EQ(f.Write(record.data()), 0) << i;
      continue;
    }
    std::uint8_t* room = f.AppendRoom();
    std::copy(record.begin(), record.end(), room);
    if (i == 40 || i == 100) {
      RecordFile other(disk_);  // writes out what is pending, the room moves
      ASSERT_EQ(other.OpenExisting("BLOCKS.XBD", kSize, RecordFile::Access::ReadOnly), 0);
    }
    ASSERT_EQ(f.Count(end), 0);
    ASSERT_EQ(end, i);
    ASSERT_EQ(f.Seek(end), 0);
    ASSERT_EQ(f.Write(room), 0) << i;
  }
  std::uint8_t back[kSize];
  for (int i : {65, 66, 131, kRecords - 1}) {  // 66 straddles the first block's end
    ASSERT_EQ(f.Seek(i), 0);
    ASSERT_EQ(f.Read(back), 0);
    EXPECT_EQ(Bytes(back, back + kSize),
              Bytes(expected.begin() + i * kSize, expected.begin() + (i + 1) * kSize))
        << i;
  }
  ASSERT_EQ(f.Close(), 0);
  EXPECT_EQ(testing::ReadFile(dir_ / "BLOCKS.XBD"), expected);
}

TEST_F(RecordFileTest, TextFileLinesEndWithCrLfAndAppend) {
  TextFile log(disk_);
  ASSERT_EQ(log.OpenForAppending("CONVERT.LOG"), code::kFileNotFound);
  ASSERT_EQ(log.Create("convert.log"), 0);
  log.WriteLine("first");
  log.Close();
  ASSERT_EQ(log.OpenForAppending("Convert.Log"), 0);
  log.WriteLine("");
  log.WriteLine("second");
  EXPECT_EQ(log.Close(), 0);
  EXPECT_EQ(testing::ReadText(dir_ / "CONVERT.LOG"), "first\r\n\r\nsecond\r\n");
  testing::SetReadOnly(dir_ / "CONVERT.LOG", true);
  EXPECT_EQ(log.OpenForReading("CONVERT.LOG"), 0);
  log.Close();
  EXPECT_EQ(log.OpenForAppending("CONVERT.LOG"), code::kAccessDenied);
}

TEST(FailureReportTest, FormatsCodeInThreeDigitsAndAStableLocation) {
  auto here = SourceLocation::current();
  std::string line = FailureReportLine(2, here);
  ASSERT_EQ(line.size(), std::string("Runtime error 002 at XXXX:XXXX.").size());
  EXPECT_EQ(line.substr(0, 21), "Runtime error 002 at ");
  EXPECT_EQ(line.back(), '.');
  EXPECT_EQ(line, FailureReportLine(2, here));
  EXPECT_EQ(FailureReportLine(201, here).substr(0, 18), "Runtime error 201 ");
}

}  // namespace
}  // namespace xbd
