// Backup and restore on a disk in memory, with each of their file
// operations failed in turn: a failed backup leaves the board as it was
// and the backup without a MANIFEST; a failed restore names every file it
// left, and the next restore finishes the work.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "disk/memory_disk.h"
#include "migrate/backup.h"
#include "migrate/backup_directory.h"
#include "migrate/restore.h"
#include "migrate/run_marker.h"
#include "migrate/unfinished_backup.h"
#include "records/board_disk.h"
#include "records/failure.h"

namespace xbd::migrate {
namespace {

const BoardPlace kBoard{"/bbs", {{'C', "/dos-c"}}};

void AddBoard(MemoryDisk& disk) {
  disk.AddFile("/bbs/BOARD.XBD", std::string(70000, 'b'));  // more than one block
  disk.AddFile("/bbs/MSG/GENERAL.HDR", "header", /*ownerWritable=*/false);
  disk.AddFile("/bbs/MSG/GENERAL.TXT", "text");
  disk.AddFile("/dos-c/XBD/MSG.XBD", "areas");
  disk.AddDirectory("/backups");
}

BackupRequest Request(const std::string& directory) {
  return {kBoard,
          {{"BOARD.XBD", "/bbs/BOARD.XBD"},
           {"MSG\\GENERAL.HDR", "/bbs/MSG/GENERAL.HDR"},
           {"C:\\XBD\\MSG.XBD", "/dos-c/XBD/MSG.XBD"}},
          {{"MSG\\GENERAL.225", "/bbs/MSG/GENERAL.225"}, {"NEW.XBD", "/bbs/NEW.XBD"}},
          directory};
}

// The files under a directory with their bytes and read-only bits.
std::map<std::string, std::string> Files(MemoryDisk& disk, const std::string& under) {
  std::map<std::string, std::string> files;
  for (const auto& [path, bytes] : disk.Snapshot())
    if (path.compare(0, under.size() + 1, under + "/") == 0)
      files[path] = (disk.Look(path).ownerWritable ? "rw:" : "ro:") + bytes;
  return files;
}

std::map<std::string, std::string> Board(MemoryDisk& disk) {
  std::map<std::string, std::string> board = Files(disk, "/bbs");
  board.merge(Files(disk, "/dos-c"));
  return board;
}

void Migrate(MemoryDisk& disk) {
  ASSERT_EQ(disk.SetReadOnly("/bbs/MSG/GENERAL.HDR", false), 0);
  ASSERT_EQ(disk.Rename("/bbs/MSG/GENERAL.HDR", "/bbs/MSG/GENERAL.225"), 0);
  disk.AddFile("/bbs/MSG/GENERAL.HDR", "new header");
  disk.AddFile("/bbs/NEW.XBD", "new");
  ASSERT_EQ(disk.Delete("/bbs/BOARD.XBD"), 0);
  disk.AddFile("/dos-c/XBD/MSG.XBD", "new areas");
}

// A board, its backup in the default place and the migration after it.
std::string MigratedWithBackup(MemoryDisk& disk) {
  AddBoard(disk);
  BoardDisk board(disk);
  BackupDirectory place = MakeDefaultBackupDirectory(board, kBoard, 0);
  EXPECT_EQ(MakeBackup(board, Request(place.path)).status, BackupStatus::Made);
  EXPECT_EQ(MarkRunStarted(board, place.path), 0);
  Migrate(disk);
  return place.path;
}

// Every file of the board that is not as it was is among those a restore
// says it left; a file that should not be there at all, too.
void ExpectNamed(const std::map<std::string, std::string>& wanted,
                 const std::map<std::string, std::string>& now, const std::vector<std::string>& left,
                 std::int64_t at) {
  const auto named = [&](const std::string& path) {
    const std::string name =
        path.compare(0, 5, "/bbs/") == 0 ? "main" + path.substr(4) : "drive-C" + path.substr(6);
    return std::find(left.begin(), left.end(), name) != left.end();
  };
  for (const auto& [path, bytes] : wanted) {
    if (!now.count(path) || now.at(path) != bytes) {
      EXPECT_TRUE(named(path)) << at << " " << path;
    }
  }
  for (const auto& [path, bytes] : now) {
    if (!wanted.count(path)) {
      EXPECT_TRUE(named(path)) << at << " " << path;
    }
  }
}

std::int64_t OperationsOf(const std::function<void(BoardDisk&)>& work, MemoryDisk& disk) {
  BoardDisk counting(disk);
  work(counting);
  return counting.operations();
}

TEST(BackupFaultTest, EveryFailedOperationLeavesTheBoardAndNoManifest) {
  const auto backup = [](BoardDisk& disk) {
    BackupDirectory place = MakeDefaultBackupDirectory(disk, kBoard, 0);
    if (place.refusal.empty()) MakeBackup(disk, Request(place.path));
  };
  MemoryDisk clean;
  AddBoard(clean);
  const std::int64_t operations = OperationsOf(backup, clean);
  ASSERT_GT(operations, 20);
  for (std::int64_t at = 1; at <= operations; ++at) {
    for (int failCode : {code::kAccessDenied, code::kDiskFull}) {
      MemoryDisk memory;
      AddBoard(memory);
      const auto before = Board(memory);
      BoardDisk disk(memory, BoardDisk::FaultPlan{at, failCode, false});
      BackupDirectory place = MakeDefaultBackupDirectory(disk, kBoard, 0);
      EXPECT_EQ(Board(memory), before) << at;
      if (!place.refusal.empty()) continue;  // the directory was not made
      BackupOutcome outcome = MakeBackup(disk, Request(place.path));
      EXPECT_EQ(outcome.status, BackupStatus::Failed) << at;
      EXPECT_NE(outcome.message.find("the board was not changed"), std::string::npos);
      EXPECT_EQ(Board(memory), before) << at;
      EXPECT_EQ(memory.OpenHandles(), 0u) << at;
      EXPECT_EQ(memory.Look(place.path + "/MANIFEST").kind, EntryKind::Missing) << at;
      BoardDisk afterwards(memory);  // a fresh run's
      std::vector<UnfinishedBackup> found = FindUnfinishedBackups(afterwards, kBoard);
      ASSERT_EQ(found.size(), 1u) << at;
      EXPECT_EQ(found[0].kind, UnfinishedKind::BackupCutShort);
      EXPECT_EQ(Restore(afterwards, place.path).status, RestoreStatus::NoBackup);
    }
  }
}

TEST(BackupFaultTest, TooLittleSpaceIsRefusedBeforeAnythingIsCopied) {
  MemoryDisk memory;
  AddBoard(memory);
  BoardDisk board(memory);
  BackupDirectory place = MakeDefaultBackupDirectory(board, kBoard, 0);
  const auto before = memory.Snapshot();
  // 70000 bytes take 18 blocks, each small file and the MANIFEST one, and
  // each of the four directories of the backup one: 100 KiB.
  memory.SetFreeSpace(100 * 1024 - 1);
  BoardDisk disk(memory);
  BackupOutcome outcome = MakeBackup(disk, Request(place.path));
  EXPECT_EQ(outcome.status, BackupStatus::NoSpace);
  EXPECT_GT(outcome.needed, outcome.free);
  EXPECT_EQ(disk.operations(), 0);
  EXPECT_EQ(memory.Snapshot(), before);
  memory.SetFreeSpace(outcome.needed);
  EXPECT_EQ(MakeBackup(board, Request(place.path)).status, BackupStatus::Made);
}

TEST(BackupFaultTest, AFileOutsideTheBoardIsRefusedBeforeAnythingIsCopied) {
  MemoryDisk memory;
  AddBoard(memory);
  memory.AddFile("/elsewhere/X", "x");
  BackupRequest request = Request("/backups");
  request.changed.push_back({"D:\\X", "/elsewhere/X"});
  const auto before = memory.Snapshot();
  BoardDisk board(memory);
  BackupOutcome outcome = MakeBackup(board, request);
  EXPECT_EQ(outcome.status, BackupStatus::Refused);
  EXPECT_NE(outcome.message.find("D:\\X"), std::string::npos) << outcome.message;
  EXPECT_EQ(memory.Snapshot(), before);
}

TEST(BackupFaultTest, NoWritableParentRefusesTheDefaultDirectory) {
  MemoryDisk memory;
  AddBoard(memory);
  BoardDisk disk(memory, BoardDisk::FaultPlan{1, code::kAccessDenied, false});
  BackupDirectory place = MakeDefaultBackupDirectory(disk, kBoard, 0);
  EXPECT_EQ(place.path, "");
  EXPECT_NE(place.refusal.find("--backup DIR"), std::string::npos);
}

TEST(RestoreFaultTest, EveryFailedOperationNamesTheFilesLeft) {
  MemoryDisk original;
  AddBoard(original);
  const auto wanted = Board(original);
  MemoryDisk clean;
  const std::string backup = MigratedWithBackup(clean);
  const std::int64_t operations = OperationsOf([&](BoardDisk& disk) { Restore(disk, backup); }, clean);
  ASSERT_EQ(Board(clean), wanted);
  ASSERT_GT(operations, 20);
  for (std::int64_t at = 1; at <= operations; ++at) {
    MemoryDisk memory;
    MigratedWithBackup(memory);
    BoardDisk disk(memory, BoardDisk::FaultPlan{at, code::kDiskFull, false});
    RestoreOutcome outcome = Restore(disk, backup);
    EXPECT_EQ(memory.OpenHandles(), 0u) << at;
    if (outcome.status == RestoreStatus::CouldNotFinish) {
      EXPECT_FALSE(outcome.left.empty()) << at;
      // Every file not as it was is named; when the MANIFEST itself
      // cannot be read, nothing was touched and it is the one named.
      const auto now = Board(memory);
      if (outcome.left == std::vector<std::string>{"MANIFEST"}) {
        EXPECT_NE(now, wanted) << at;
        EXPECT_EQ(memory.Contents("/bbs/NEW.XBD"), "new") << at;
      } else {
        ExpectNamed(wanted, now, outcome.left, at);
      }
    } else {
      EXPECT_EQ(outcome.status, RestoreStatus::Done) << at;
      EXPECT_EQ(Board(memory), wanted) << at;
    }
    BoardDisk afterwards(memory);  // a fresh run's
    RestoreOutcome again = Restore(afterwards, backup);
    EXPECT_NE(again.status, RestoreStatus::CouldNotFinish) << at;
    EXPECT_EQ(Board(memory), wanted) << at;
  }
}

}  // namespace
}  // namespace xbd::migrate
