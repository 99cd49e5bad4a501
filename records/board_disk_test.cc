#include "records/board_disk.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "disk/memory_disk.h"
#include "records/failure.h"
#include "records/file_copy.h"
#include "records/program_end.h"
#include "records/record_file.h"
#include "records/stable_storage.h"
#include "records/text_file.h"

namespace xbd {
namespace {

using Snapshot = std::map<std::string, std::string>;

// A run of one operation after another, each of a different kind, on a
// small board in memory: what each returned and what the disk held after
// each, and the operations the wrapper counted after each.
struct Outcome {
  std::vector<int> results;
  Snapshot initial;
  std::vector<Snapshot> after;
  std::vector<std::int64_t> counted;
  std::string kinds;
};

Outcome RunOn(BoardDisk::FaultPlan plan) {
  MemoryDisk memory;
  memory.AddFile("/b/OLD.XBD", std::string(6, 'o'));
  memory.SetCurrentDirectory("/b");
  plan.listKinds = true;
  BoardDisk disk(memory, plan);
  RecordFile oldFile(disk), newFile(disk);
  TextFile log(disk);
  const std::uint8_t record[3] = {1, 2, 3};
  std::uint8_t read[3] = {};
  std::int32_t count = 0;
  bool same = false;
  const std::vector<std::function<int()>> steps = {
      [&] { return oldFile.OpenExisting("old.xbd", 3); },
      [&] { return oldFile.Count(count); },
      [&] { return oldFile.Seek(1); },
      [&] { return oldFile.Read(read); },
      [&] { return oldFile.Close(); },
      [&] { return newFile.Create("NEW.XBD", 3); },
      [&] { return newFile.Write(record); },
      [&] { return newFile.Close(); },
      [&] { return log.Create("CONVERT.LOG"); },
      [&] { return log.WriteLine("line"); },
      [&] { return log.Close(); },
      [&] { return hostfile::CopyFile(disk, "NEW.XBD", "COPY.XBD"); },  // a copy and its sync
      [&] { return hostfile::CompareFiles(disk, "NEW.XBD", "COPY.XBD", &same); },
      [&] { return hostfile::RenameFile(disk, "OLD.XBD", "OLD.225"); },
      [&] { return hostfile::DeleteFile(disk, "COPY.XBD"); },
      [&] { return SyncFileSystem(disk, ""); },
  };
  Outcome run;
  run.initial = memory.Snapshot();
  for (const auto& step : steps) {
    run.results.push_back(step());
    run.after.push_back(memory.Snapshot());
    run.counted.push_back(disk.operations());
  }
  run.kinds = disk.kinds();
  return run;
}

TEST(BoardDiskTest, CountsEachOperationOnceAndListsItsKind) {
  Outcome clean = RunOn({});
  for (int result : clean.results) EXPECT_EQ(result, 0);
  EXPECT_EQ(clean.kinds, "onsrxcwxcwxpyrmdy");
  // Each step one operation, but the copy two: its sync counts apart.
  std::vector<std::int64_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17};
  EXPECT_EQ(clean.counted, expected);
}

// Operation N fails with the planned code and changes nothing; every
// operation before it goes as in a clean run.
TEST(BoardDiskTest, FailsExactlyTheNthOperationAndNothingElse) {
  const Outcome clean = RunOn({});
  const std::int64_t total = clean.counted.back();
  for (std::int64_t n = 1; n <= total + 1; ++n) {
    SCOPED_TRACE(n);
    const Outcome failed = RunOn({n, 77, false});
    std::size_t step = 0;
    while (failed.counted[step] < n && step + 1 < failed.counted.size()) ++step;
    if (n > total) {
      EXPECT_EQ(failed.results, clean.results);
      EXPECT_EQ(failed.after, clean.after);
      continue;
    }
    for (std::size_t before = 0; before < step; ++before) {
      EXPECT_EQ(failed.results[before], clean.results[before]);
      EXPECT_EQ(failed.after[before], clean.after[before]);
    }
    EXPECT_EQ(failed.results[step], 77);
    // Only an injected failure gives 77: no later operation failed so.
    for (std::size_t later = step + 1; later < failed.results.size(); ++later)
      EXPECT_NE(failed.results[later], 77) << "step " << later;
    // The copy's own sync fails after the copy was made; the copy is then
    // removed again, so the disk is as before the step in every case.
    EXPECT_EQ(failed.after[step], step == 0 ? clean.initial : clean.after[step - 1]);
  }
}

// A break ends the program at its next file operation, as the process
// ended at once would: the records appended since the last write-out stay
// unwritten, also when the file is closed on the way out, and a disk that
// holds breaks off goes on.
TEST(BoardDiskTest, ABreakEndsAtTheNextOperationWithoutWritingThePendingAppends) {
  for (const bool heldOff : {false, true}) {
    SCOPED_TRACE(heldOff ? "held off" : "ending on a break");
    MemoryDisk memory;
    memory.AddDirectory("/b");
    memory.SetCurrentDirectory("/b");
    BoardDisk disk(memory);
    volatile std::sig_atomic_t breakRequested = 0;
    if (!heldOff) disk.EndOnBreak(&breakRequested);
    int status = -1;
    bool atOnce = false;
    try {
      RecordFile file(disk);
      ASSERT_EQ(file.Create("LOG.XBD", 4), 0);
      ASSERT_EQ(file.Write("abcd"), 0);  // pending in the write-behind buffer
      breakRequested = 1;
      status = file.Write("efgh");
    } catch (const ProgramEnd& end) {
      status = end.status;
      atOnce = end.atOnce;
    }
    if (heldOff) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(memory.Contents("/b/LOG.XBD"), "abcdefgh");
    } else {
      EXPECT_EQ(status, 255);
      EXPECT_TRUE(atOnce);
      EXPECT_EQ(memory.Contents("/b/LOG.XBD"), "");
    }
  }
}

}  // namespace
}  // namespace xbd
