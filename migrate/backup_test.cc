// Backup and restore on the host's files, in a temporary directory that
// holds a board, a mapped drive C beside it, and the backups.
#include "migrate/backup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "disk/path_text.h"
#include "disk/real_disk.h"
#include "migrate/backup_directory.h"
#include "migrate/checksum.h"
#include "migrate/restore.h"
#include "migrate/run_marker.h"
#include "migrate/unfinished_backup.h"
#include "records/board_disk.h"
#include "testing/board_fixture.h"

namespace xbd::migrate {
namespace {

using xbd::testing::Exists;
using xbd::testing::MakeDirectory;
using xbd::testing::ReadText;
using xbd::testing::SetReadOnly;
using xbd::testing::WriteText;

// Builds a small board, a drive C beside it and room for backups in a temporary directory. The
// usual course of a test is MadeBackup, then Migrate or some damage, then Restore, with
// ExpectOriginalBoard to compare the result with what SetUp wrote.
class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resolved first, because the temporary directory may itself be reached through a link, and
    // the tests compare their paths with resolved ones.
    top_ = disk_.host().RealPath(dir_.path());
    main_ = top_ + "/bbs";
    drive_ = top_ + "/dos-c";
    MakeDirectory(main_);
    MakeDirectory(main_ + "/MSG");
    MakeDirectory(drive_);
    MakeDirectory(drive_ + "/XBD");
    // The three files differ in kind: a plain one, a read-only one of 17 bytes and an empty one on
    // the mapped drive.
    WriteText(main_ + "/BOARD.XBD", std::string(300, 'b'));
    WriteText(main_ + "/MSG/GENERAL.HDR", "header of general");
    SetReadOnly(main_ + "/MSG/GENERAL.HDR", true);
    WriteText(drive_ + "/XBD/MSG.XBD", "");
    board_ = {main_, {{'C', drive_}}};
  }

  // The order of the changed files matters: the tests expect the restore to report them in this
  // order, after the created file.
  BackupRequest Request(const std::string& directory) {
    return {board_,
            {{"BOARD.XBD", main_ + "/BOARD.XBD"},
             {"MSG\\GENERAL.HDR", main_ + "/MSG/GENERAL.HDR"},
             {"C:\\XBD\\MSG.XBD", drive_ + "/XBD/MSG.XBD"}},
            {{"MSG\\GENERAL.225", main_ + "/MSG/GENERAL.225"}},
            directory};
  }

  // What a migration might do to the files.
  void Migrate() {
    // Cleared before the rename, so the bit is lost and the restore has to set it again rather
    // than find it in place.
    SetReadOnly(main_ + "/MSG/GENERAL.HDR", false);
    // From here the original header exists only under the created name, which a restore removes;
    // its bytes must come from the backup.
    ASSERT_EQ(::rename((main_ + "/MSG/GENERAL.HDR").c_str(), (main_ + "/MSG/GENERAL.225").c_str()), 0);
    WriteText(main_ + "/MSG/GENERAL.HDR", "a converted header");
    ASSERT_EQ(::unlink((main_ + "/BOARD.XBD").c_str()), 0);
    WriteText(drive_ + "/XBD/MSG.XBD", "converted");
  }

  // The bit is checked both ways: a restore that left each file read-only, or none, would fail
  // here.
  void ExpectOriginalBoard() {
    EXPECT_EQ(ReadText(main_ + "/BOARD.XBD"), std::string(300, 'b'));
    EXPECT_EQ(ReadText(main_ + "/MSG/GENERAL.HDR"), "header of general");
    EXPECT_EQ(ReadText(drive_ + "/XBD/MSG.XBD"), "");
    EXPECT_FALSE(Exists(main_ + "/MSG/GENERAL.225"));
    EXPECT_FALSE(disk_.host().Look(main_ + "/MSG/GENERAL.HDR").ownerWritable);
    EXPECT_TRUE(disk_.host().Look(main_ + "/BOARD.XBD").ownerWritable);
  }

  // The fixed time makes the directory name predictable. The checks are EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  std::string MadeBackup() {
    BackupDirectory place = MakeDefaultBackupDirectory(disk_, board_, 1700000000);
    EXPECT_EQ(place.refusal, "");
    BackupOutcome made = MakeBackup(disk_, Request(place.path));
    EXPECT_EQ(made.status, BackupStatus::Made) << made.message;
    return place.path;
  }

  xbd::testing::TempDir dir_;
  // Declared before disk_, which is built on it: members are constructed in the order of their
  // declaration.
  RealDisk host_{true};
  BoardDisk disk_{host_};
  std::string top_, main_, drive_;
  BoardPlace board_;
};

TEST_F(BackupTest, RoundTripPutsBackBytesAndReadOnlyBits) {
  const std::string backup = MadeBackup();
  EXPECT_EQ(backup, top_ + "/" + BackupDirectoryName(board_, 1700000000));
  // The same time gives the same name, which is now taken, so the second directory gets the number
  // 2.
  EXPECT_EQ(MakeDefaultBackupDirectory(disk_, board_, 1700000000).path, backup + "-2");
  // Left in place, this directory without a MANIFEST would be found as a second unfinished backup
  // below.
  ASSERT_EQ(::rmdir((backup + "-2").c_str()), 0);
  EXPECT_EQ(ReadText(backup + "/main/MSG/GENERAL.HDR"), "header of general");
  EXPECT_FALSE(disk_.host().Look(backup + "/main/MSG/GENERAL.HDR").ownerWritable);
  EXPECT_TRUE(Exists(backup + "/drive-C/XBD/MSG.XBD"));
  const std::string manifest = ReadText(backup + "/MANIFEST");
  EXPECT_NE(manifest.find("root drive-C " + drive_ + "\n"), std::string::npos) << manifest;
  // The entry holds the size, 17 for "header of general", then the checksum, the read-only mark
  // and the name within the backup.
  EXPECT_NE(manifest.find("file 17 " + ChecksumOf("header of general") + " read-only main/MSG/GENERAL.HDR\n"),
            std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("created main/MSG/GENERAL.225\nend 3 files 1 created\n"), std::string::npos);
  EXPECT_FALSE(Exists(backup + "/MANIFEST.part"));

  // The mark has to follow the finished backup and precede the first change; with it the search
  // below reports an unfinished run.
  ASSERT_EQ(MarkRunStarted(disk_, backup), 0);
  Migrate();
  std::vector<UnfinishedBackup> unfinished = FindUnfinishedBackups(disk_, board_);
  ASSERT_EQ(unfinished.size(), 1u);
  EXPECT_EQ(unfinished[0].directory, backup);
  EXPECT_EQ(unfinished[0].kind, UnfinishedKind::RunUnfinished);

  RestoreOutcome first = Restore(disk_, backup);
  EXPECT_EQ(first.status, RestoreStatus::Done);
  // The created file is dealt with first, then the changed files in the order of the request.
  EXPECT_EQ(first.lines, (std::vector<std::string>{
                             "Removed main/MSG/GENERAL.225: made by the migration",
                             "Restored main/BOARD.XBD",
                             "Restored main/MSG/GENERAL.HDR",
                             "Restored drive-C/XBD/MSG.XBD",
                             "The board is restored from " + backup + ".",
                         }));
  ExpectOriginalBoard();
  EXPECT_TRUE(FindUnfinishedBackups(disk_, board_).empty());

  // Restoring again must be harmless: each file is compared first, and one that already matches is
  // reported as unchanged.
  RestoreOutcome second = Restore(disk_, backup);
  EXPECT_EQ(second.status, RestoreStatus::NothingToDo);
  EXPECT_EQ(second.lines, (std::vector<std::string>{
                              "Unchanged main/MSG/GENERAL.225: made by the migration, not there",
                              "Unchanged main/BOARD.XBD: already as backed up",
                              "Unchanged main/MSG/GENERAL.HDR: already as backed up",
                              "Unchanged drive-C/XBD/MSG.XBD: already as backed up",
                              "Nothing to do: the board is as backed up in " + backup + ".",
                          }));
  ExpectOriginalBoard();
}

TEST_F(BackupTest, ARestoreMendsALostReadOnlyBitAlone) {
  const std::string backup = MadeBackup();
  SetReadOnly(main_ + "/MSG/GENERAL.HDR", false);
  RestoreOutcome outcome = Restore(disk_, backup);
  EXPECT_EQ(outcome.status, RestoreStatus::Done);
  // Index 0 is the created file and 1 is BOARD.XBD, so the header is at 2. Its bytes still match,
  // and the line says that only the bit was mended.
  EXPECT_EQ(outcome.lines[2], "Restored main/MSG/GENERAL.HDR (its read-only bit)");
  ExpectOriginalBoard();
}

TEST_F(BackupTest, ACopyThatDisagreesWithTheManifestIsRefusedLoudly) {
  // The copy damaged after the backup (same size, other bytes), or the
  // MANIFEST's checksum of it.
  const std::function<void(const std::string&)> damages[] = {
      [](const std::string& backup) {
        // The copy carries the read-only bit of its original, so that is cleared before writing.
        // The new text also has 17 bytes, which leaves the checksum alone to expose the change.
        SetReadOnly(backup + "/main/MSG/GENERAL.HDR", false);
        WriteText(backup + "/main/MSG/GENERAL.HDR", "header of GENERAL");
      },
      [](const std::string& backup) {
        std::string manifest = ReadText(backup + "/MANIFEST");
        const std::string checksum = ChecksumOf("header of general");
        // Another real checksum keeps the MANIFEST readable, so the disagreement stays confined to
        // this one file.
        manifest.replace(manifest.find(checksum), checksum.size(), ChecksumOf("other"));
        WriteText(backup + "/MANIFEST", manifest);
      },
  };
  int round = 0;
  for (const auto& damage : damages) {
    SCOPED_TRACE(round);
    // The trace is taken before the increment: trace 0 belongs to backup-1. Each round needs its
    // own directory, as a used one is refused for not being empty.
    const std::string backup = top_ + "/backup-" + std::to_string(++round);
    ASSERT_EQ(UseGivenBackupDirectory(disk_, board_, backup).refusal, "");
    ASSERT_EQ(MakeBackup(disk_, Request(backup)).status, BackupStatus::Made);
    Migrate();
    damage(backup);
    RestoreOutcome outcome = Restore(disk_, backup);
    EXPECT_EQ(outcome.status, RestoreStatus::CouldNotFinish);
    EXPECT_EQ(outcome.left, std::vector<std::string>{"main/MSG/GENERAL.HDR"});
    EXPECT_EQ(outcome.lines[2],
              "NOT restored main/MSG/GENERAL.HDR: its copy in the backup does not match the "
              "MANIFEST's size and checksum");
    EXPECT_EQ(outcome.lines.back(),
              "The restore could not finish: 1 file(s) are not as backed up in " + backup + ".");
    EXPECT_EQ(ReadText(main_ + "/MSG/GENERAL.HDR"), "a converted header");  // left alone
    EXPECT_EQ(ReadText(main_ + "/BOARD.XBD"), std::string(300, 'b'));       // the others back
    // Back to the board as it was for the next round.
    SetReadOnly(main_ + "/MSG/GENERAL.HDR", false);
    // Only the header needs mending by hand: the restore has put back the other two files and
    // removed GENERAL.225.
    WriteText(main_ + "/MSG/GENERAL.HDR", "header of general");
    SetReadOnly(main_ + "/MSG/GENERAL.HDR", true);
  }
}

TEST_F(BackupTest, ABackupWithoutAFinishedManifestChangedNothing) {
  const std::string backup = MadeBackup();
  const std::string manifest = ReadText(backup + "/MANIFEST");
  // Half the text lacks at least the closing "end" line, by which a whole MANIFEST can be told
  // from one cut short.
  struct Case {
    const char* what;
    bool present;
    std::string text;
  } cases[] = {{"missing", false, ""}, {"cut short", true, manifest.substr(0, manifest.size() / 2)}};
  for (const Case& c : cases) {
    ::unlink((backup + "/MANIFEST").c_str());
    if (c.present) WriteText(backup + "/MANIFEST", c.text);
    RestoreOutcome outcome = Restore(disk_, backup);
    EXPECT_EQ(outcome.status, RestoreStatus::NoBackup) << c.what;
    ASSERT_EQ(outcome.lines.size(), 1u);
    EXPECT_NE(outcome.lines[0].find("the board was not changed"), std::string::npos) << outcome.lines[0];
  }
  std::vector<UnfinishedBackup> found = FindUnfinishedBackups(disk_, board_);
  ASSERT_EQ(found.size(), 0u);  // a MANIFEST is there, cut short, and no RUN
  ::unlink((backup + "/MANIFEST").c_str());
  // With the MANIFEST gone, the same directory now counts as a backup that was cut short.
  found = FindUnfinishedBackups(disk_, board_);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].directory, backup);
  EXPECT_EQ(found[0].kind, UnfinishedKind::BackupCutShort);
}

TEST_F(BackupTest, AGivenDirectoryInsideTheBoardOrADriveIsRefused) {
  // By its text, a path through this link lies outside the board; only resolving the link shows
  // that it leads into MSG.
  ASSERT_EQ(::symlink((main_ + "/MSG").c_str(), (top_ + "/link").c_str()), 0);
  MakeDirectory(top_ + "/full");
  WriteText(top_ + "/full/x", "x");
  struct Case {
    // Just a part of the message is compared. The first case is also a directory that is not
    // empty, and shows that the test for the board comes first.
    std::string given, refusal;
  } cases[] = {
      {main_, "lies inside the board"},
      {main_ + "/NEW", "lies inside the board"},
      {drive_ + "/XBD/../NEW", "lies inside the board"},
      {top_ + "/link/NEW", "lies inside the board"},
      {top_ + "/full", "is not empty"},
      {top_ + "/no/such", "its parent is missing"},
  };
  for (const Case& c : cases) {
    BackupDirectory place = UseGivenBackupDirectory(disk_, board_, c.given);
    EXPECT_EQ(place.path, "") << c.given;
    EXPECT_NE(place.refusal.find(c.refusal), std::string::npos) << place.refusal;
  }
  // The refusals must come before the directory is made, or these would now exist.
  EXPECT_FALSE(Exists(main_ + "/NEW"));
  EXPECT_FALSE(Exists(drive_ + "/NEW"));
  BackupDirectory place = UseGivenBackupDirectory(disk_, board_, top_ + "/./kept");
  EXPECT_EQ(place.refusal, "");
  EXPECT_EQ(place.path, top_ + "/kept");
  EXPECT_TRUE(Exists(top_ + "/kept"));
}

TEST_F(BackupTest, TheDefaultPlaceLiesOutsideEveryDriveMapping) {
  // Drive C maps the directory above the board: the backup goes higher.
  BoardPlace inDrive{main_, {{'C', top_}}};
  std::vector<std::string> parents = DefaultBackupParents(inDrive);
  ASSERT_FALSE(parents.empty());
  // The parent of the main directory is the root of drive C itself and so counts as inside; the
  // next one up is the first allowed.
  EXPECT_EQ(parents[0], xbd::ParentPath(top_));
  // With "/" mapped, every ancestor lies inside a drive and no default place remains.
  EXPECT_EQ(DefaultBackupParents(BoardPlace{"/bbs", {{'C', "/"}}}), std::vector<std::string>{});
}

}  // namespace
}  // namespace xbd::migrate
