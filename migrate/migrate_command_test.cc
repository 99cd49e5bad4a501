// xbd-migrate end to end, on small sample boards in temporary
// directories, with and without a drive mapping: from every stage it
// leaves the bytes that the six programs leave when run by hand in their
// order; a failure that the rehearsal finds, a failed file operation
// anywhere in the run, a kill at any instant and a full file system
// leave the board as it was (after `--restore` for the kill).
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "disk/result_codes.h"
#include "records/file_operation.h"
#include "migrate/migrate_board.h"
#include "migrate/traced_run.h"

namespace xbd::migrate::testing {
namespace {

namespace fs = std::filesystem;
using xbd::testing::Exists;
using xbd::testing::ListDirectory;
using xbd::testing::ReadText;

#define REQUIRE_MIGRATE()                      \
  if (!MigrateBuilt()) {                       \
    GTEST_SKIP() << "xbd-migrate is not built"; \
  }                                            \
  static_assert(true)

const std::vector<Program> kWholeChain = {Program::Recast1,  Program::Recast2, Program::Hashuser,
                                          Program::Usermend, Program::Brdmend, Program::Convert};

// The default backup directories in a directory: "xbd-backup-...".
std::vector<std::string> BackupsIn(const std::string& directory) {
  std::vector<std::string> backups;
  for (const std::string& name : ListDirectory(directory))
    if (name.starts_with("xbd-backup-")) backups.push_back(name);
  return backups;
}

// A backup directory that holds no backup: missing or empty.
bool NoBackupIn(const std::string& directory) { return !Exists(directory) || ListDirectory(directory).empty(); }

std::string Shown(const RunResult& run) { return "status " + std::to_string(run.status) + ":\n" + run.out; }

// ---- From every stage to its target ----

struct MigrationCase {
  Start start;
  bool mapped;
  std::vector<std::string> args;
  std::vector<Program> byHand;  // what the operator runs instead, in order
};

void PrintTo(const MigrationCase& c, std::ostream* out) {
  *out << "from " << StartName(c.start) << (c.mapped ? " on drive C" : "");
  for (const std::string& arg : c.args) *out << " " << arg;
}

std::vector<MigrationCase> MigrationCases() {
  std::vector<MigrationCase> cases;
  for (const bool mapped : {false, true}) {
    const std::vector<MigrationCase> some = {
        {Start::Pre206, mapped, {"--hashuser", "yes"}, kWholeChain},
        {Start::Pre206, mapped, {"--hashuser", "no"},
         {Program::Recast1, Program::Recast2, Program::Usermend, Program::Brdmend, Program::Convert}},
        {Start::AfterRecast1, mapped, {"--hashuser", "yes"},
         {Program::Recast2, Program::Hashuser, Program::Usermend, Program::Brdmend, Program::Convert}},
        {Start::AfterRecast2, mapped, {"--hashuser", "yes"},
         {Program::Hashuser, Program::Usermend, Program::Brdmend, Program::Convert}},
        {Start::AfterRecast2, mapped, {"--hashuser", "no"}, {Program::Usermend, Program::Brdmend, Program::Convert}},
        {Start::V225, mapped, {"--hashuser", "no"}, {Program::Convert}},
        {Start::Pre206, mapped, {"--to", "2.06"}, {Program::Recast1, Program::Recast2}},
        {Start::Pre206, mapped, {"--to", "2.25", "--hashuser", "yes"},
         {Program::Recast1, Program::Recast2, Program::Hashuser, Program::Usermend, Program::Brdmend}},
    };
    cases.insert(cases.end(), some.begin(), some.end());
  }
  return cases;
}

class MigrationTest : public ::testing::TestWithParam<MigrationCase> {};

// With the default backup directory, which lies beside the board (and
// beside drive C's directory), outside the trees compared.
TEST_P(MigrationTest, LeavesWhatTheProgramsLeaveByHand) {
  REQUIRE_MIGRATE();
  const MigrationCase& c = GetParam();
  const Snapshot expected = ByHand(c.start, c.mapped, c.byHand);
  PlacedBoard board(c.mapped);
  board.Write(StartBoard(c.start, c.mapped));
  const RunResult run = board.Migrate(c.args);
  EXPECT_EQ(run.status, 0) << Shown(run);
  EXPECT_EQ(SnapshotDifference(expected, board.Take()), "");
  const std::vector<std::string> backups = BackupsIn(board.outside());
  ASSERT_EQ(backups.size(), 1u) << Shown(run);
  EXPECT_TRUE(Exists(board.outside() + "/" + backups[0] + "/MANIFEST"));
  EXPECT_NE(run.out.find(backups[0]), std::string::npos) << "the backup is named on the screen:\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(FromEveryStage, MigrationTest, ::testing::ValuesIn(MigrationCases()));

TEST(MigrateAlreadyDone, A226BoardHasNothingToDo) {
  REQUIRE_MIGRATE();
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "on drive C" : "in the main directory");
    PlacedBoard board(mapped);
    const Snapshot& original = StartBoard(Start::V226, mapped);
    board.Write(original);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--hashuser", "yes"}, {"--to", "2.26", "--hashuser", "no"}}) {
      const RunResult run = board.Migrate(args);
      EXPECT_EQ(run.status, 0) << Shown(run);
      EXPECT_NE(run.out.find("nothing to do"), std::string::npos) << run.out;
      EXPECT_EQ(SnapshotDifference(original, board.Take()), "");
      EXPECT_EQ(BackupsIn(board.outside()), std::vector<std::string>{});
    }
  }
}

// ---- What the rehearsal finds ----

enum class Slip { ReadOnlyUserFile, ForgottenMapping, HeaderFileUnreadable };

struct RehearsalCase {
  const char* name;
  Slip slip;
  bool mapped;
};

void PrintTo(const RehearsalCase& c, std::ostream* out) { *out << c.name; }

const RehearsalCase kRehearsalCases[] = {
    {"a read-only USER.XBD", Slip::ReadOnlyUserFile, false},
    {"a read-only USER.XBD on drive C", Slip::ReadOnlyUserFile, true},
    {"drive C's mapping forgotten", Slip::ForgottenMapping, true},
    {"a message header file that cannot be read", Slip::HeaderFileUnreadable, false},
    {"a message header file on drive C that cannot be read", Slip::HeaderFileUnreadable, true},
};

class RehearsalTest : public ::testing::TestWithParam<RehearsalCase> {};

// Both from 2.25 (CONVERT alone) and from before 2.06 (the whole chain),
// so that the failure comes after programs whose work lies only in the
// rehearsal's overlay.
TEST_P(RehearsalTest, StopsWithTheBoardUnchangedAndNoBackup) {
  REQUIRE_MIGRATE();
  const RehearsalCase& c = GetParam();
  for (const Start start : {Start::V225, Start::Pre206}) {
    SCOPED_TRACE(StartName(start));
    PlacedBoard board(c.mapped);
    board.Write(StartBoard(start, c.mapped));
    RunOptions options;
    switch (c.slip) {
      case Slip::ReadOnlyUserFile: xbd::testing::SetReadOnly(board.main() + "/USER.XBD", true); break;
      case Slip::ForgottenMapping: break;
      case Slip::HeaderFileUnreadable: {
        const std::string header = board.main() + "/MSG/GENERAL.HDR";
        ASSERT_TRUE(Exists(header));
        fs::remove(header);
        xbd::testing::MakeDirectory(header);
        break;
      }
    }
    const Snapshot original = board.Take();
    options.args = {"--hashuser", "yes"};
    const RunResult run = c.slip == Slip::ForgottenMapping ? xbd::testing::Run("xbd-migrate", board.main(), options)
                                                           : board.Migrate({}, options);
    EXPECT_EQ(run.status, 1) << Shown(run);
    EXPECT_EQ(SnapshotDifference(original, board.Take()), "");
    EXPECT_EQ(BackupsIn(board.outside()), std::vector<std::string>{}) << run.out;
    if (c.mapped) {
      EXPECT_EQ(BackupsIn(board.root()), std::vector<std::string>{});
    }
    // Nor with a backup directory named.
    options.args.insert(options.args.end(), {"--backup", board.backup()});
    const RunResult named = c.slip == Slip::ForgottenMapping
                                ? xbd::testing::Run("xbd-migrate", board.main(), options)
                                : board.Migrate({}, options);
    EXPECT_EQ(named.status, 1) << Shown(named);
    EXPECT_EQ(SnapshotDifference(original, board.Take()), "");
    EXPECT_TRUE(NoBackupIn(board.backup())) << named.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Slips, RehearsalTest, ::testing::ValuesIn(kRehearsalCases));

// ---- Failed file operations, one at a time ----

// The whole chain from before 2.06 on the board in the main directory.
const std::vector<std::string> kSweptArguments = {"--hashuser", "yes"};

// Counts of one clean migration: the operations of the whole command, of
// its rehearsal alone (--dry-run), and of each program by hand.
struct OperationCounts {
  long total = 0;
  long rehearsal = 0;
  std::vector<long> programs;  // in the order of the chain
  std::string kinds;           // a letter per operation of the whole command
};

long CountIn(const std::string& path) {
  const std::string text = ReadText(path);
  return text.empty() ? 0 : std::stol(text);
}

const OperationCounts& Counts() {
  static const OperationCounts counts = [] {
    OperationCounts made;
    PlacedBoard board(false);
    board.Write(StartBoard(Start::Pre206, false));
    RunOptions options;
    options.env = {{"XBD_COUNT_OPERATIONS", board.outside() + "/count"},
                   {"XBD_LIST_OPERATIONS", board.outside() + "/kinds"}};
    const std::vector<std::string> dryRun = [] {
      std::vector<std::string> args = {"--dry-run"};
      args.insert(args.end(), kSweptArguments.begin(), kSweptArguments.end());
      return args;
    }();
    EXPECT_EQ(board.Migrate(dryRun, options).status, 0);
    made.rehearsal = CountIn(board.outside() + "/count");
    std::vector<std::string> args = kSweptArguments;
    args.insert(args.end(), {"--backup", board.backup()});
    EXPECT_EQ(board.Migrate(args, options).status, 0);
    made.total = CountIn(board.outside() + "/count");
    made.kinds = ReadText(board.outside() + "/kinds");
    PlacedBoard byHand(false);
    byHand.Write(StartBoard(Start::Pre206, false));
    for (Program program : kWholeChain) {
      RunOptions counted = HandRunOptions(program);
      counted.env = options.env;
      EXPECT_EQ(byHand.Run(ProgramName(program), counted).status, 0);
      made.programs.push_back(CountIn(board.outside() + "/count"));
    }
    return made;
  }();
  return counts;
}

// The operations failed: every 8th of the whole command, and every 64th
// deep inside CONVERT's two spans (its rehearsal and its real run), which
// hold nine tenths of the operations and treat every failure alike. The
// rehearsal and the run each hold the chain's operations in its order,
// CONVERT last, the rehearsal ending about where --dry-run's count does
// and the run a little before the whole command's count; spans taken a
// margin inside those guesses keep the sweep dense over every other
// program, the backup, the verify and the restore.
std::vector<long> SampledOperations(const OperationCounts& counts) {
  const long convert = counts.programs.empty() ? 0 : counts.programs.back();
  const long margin = 40, tail = 200;
  const auto insideConvert = [&](long n) {
    return (n > counts.rehearsal - convert + margin && n < counts.rehearsal - margin) ||
           (n > counts.total - convert + margin && n < counts.total - tail);
  };
  std::vector<long> sampled;
  for (long n = 1; n <= counts.total; ++n)
    if (insideConvert(n) ? n % 64 == 0 : n % 8 == 1) sampled.push_back(n);
  sampled.push_back(counts.total);
  return sampled;
}

// The code an operation of its kind fails with in real life (the
// letters of XBD_LIST_OPERATIONS), "not found" and "access denied" taking
// turns where both are met.
int CodeFor(const std::string& kinds, long operation) {
  const char kind = operation >= 1 && operation <= static_cast<long>(kinds.size()) ? kinds[operation - 1] : '?';
  switch (static_cast<FileOperation>(kind)) {
    case FileOperation::Open:
    case FileOperation::Rename:
    case FileOperation::Delete:
    case FileOperation::Copy: return operation % 2 ? code::kFileNotFound : code::kAccessDenied;
    case FileOperation::Read: return code::kReadPastEnd;
    case FileOperation::Write:
    case FileOperation::Sync: return code::kDiskFull;
    case FileOperation::Count:
    case FileOperation::Seek:
    case FileOperation::Close: return code::kNotOpen;
    case FileOperation::Create: break;
  }
  return code::kAccessDenied;
}

constexpr int kSweepShards = 8;

class MigrationFaultSweep : public ::testing::TestWithParam<int> {};

TEST_P(MigrationFaultSweep, EveryFailureLeavesTheBoardAsItWasOrMigrated) {
  REQUIRE_MIGRATE();
  const OperationCounts& counts = Counts();
  ASSERT_GT(counts.total, counts.rehearsal);
  const Snapshot& original = StartBoard(Start::Pre206, false);
  const Snapshot migrated = ByHand(Start::Pre206, false, kWholeChain);
  const std::vector<long> sampled = SampledOperations(counts);
  int restored = 0, finished = 0;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < sampled.size(); i += kSweepShards) {
    const long operation = sampled[i];
    SCOPED_TRACE("operation " + std::to_string(operation) + " of " + std::to_string(counts.total));
    PlacedBoard board(false);
    board.Write(original);
    RunOptions options;
    options.env = {{"XBD_FAIL_AT", std::to_string(operation) + ":" + std::to_string(CodeFor(counts.kinds, operation))}};
    options.timeoutSeconds = 30;
    std::vector<std::string> args = kSweptArguments;
    args.insert(args.end(), {"--backup", board.backup()});
    const RunResult run = board.Migrate(args, options);
    ASSERT_FALSE(run.timedOut || run.signaled) << run.out;
    const Snapshot after = board.Take();
    if (run.status == 0) {
      EXPECT_EQ(SnapshotDifference(migrated, after), "") << run.out;
      ++finished;
    } else {
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_EQ(SnapshotDifference(original, after), "") << run.out;
      ++restored;
    }
  }
  EXPECT_GT(restored, 0) << "no failure stopped the migration";
  RecordProperty("restored", restored);
  RecordProperty("finished", finished);
}

INSTANTIATE_TEST_SUITE_P(Shards, MigrationFaultSweep, ::testing::Range(0, kSweepShards));

// ---- A kill at any instant ----

// Instants: just before the migration's Nth system call that changes a
// file (written, made, renamed, removed, truncated, synced, its mode set),
// for a sample of N spread over the whole command.
TEST(MigrationKilled, RestoreGivesTheOriginalBack) {
  REQUIRE_MIGRATE();
  if (!TracingWorks()) GTEST_SKIP() << "tracing a child's system calls is not allowed here";
  const Snapshot& original = StartBoard(Start::Pre206, false);
  std::vector<std::string> args = kSweptArguments;
  long changes = 0;
  {
    PlacedBoard board(false);
    board.Write(original);
    args.insert(args.end(), {"--backup", board.backup()});
    const TracedRun whole = RunTraced(board.main(), "xbd-migrate", args, board.env(), 0);
    ASSERT_EQ(whole.status, 0);
    changes = whole.changes;
  }
  ASSERT_GT(changes, 10);
  constexpr long kInstants = 24;
  for (long k = 0; k < kInstants; ++k) {
    const long at = 1 + k * (changes - 1) / (kInstants - 1);
    SCOPED_TRACE("killed at change " + std::to_string(at) + " of " + std::to_string(changes));
    PlacedBoard board(false);
    board.Write(original);
    std::vector<std::string> killedArgs = kSweptArguments;
    killedArgs.insert(killedArgs.end(), {"--backup", board.backup()});
    const TracedRun killed = RunTraced(board.main(), "xbd-migrate", killedArgs, board.env(), at);
    ASSERT_TRUE(killed.killed) << "ended by itself with status " << killed.status;
    const RunResult restore = board.Migrate({"--restore", board.backup()});
    EXPECT_TRUE(restore.status == 0 || restore.status == 1) << Shown(restore);
    EXPECT_EQ(SnapshotDifference(original, board.Take()), "") << restore.out;
  }
}

// ---- The backup ----

// Mounts a tmpfs in a mount namespace of this process's own; false where
// that is not allowed.
bool MountTmpfs(const std::string& directory, const char* options) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", directory.c_str(), "tmpfs", 0, options) == 0;
}

TEST(MigrationBackup, TooLittleRoomForItIsRefusedBeforeAnyChange) {
  REQUIRE_MIGRATE();
  PlacedBoard board(false);
  // 200 users: a USER.XBD of some 190 KB, which CONVERT rewrites, on a
  // file system of 64 KiB.
  fs::remove(board.main());
  RunOptions make = xbd::testing::WithArgs({"board", "--layout", "225", "--users", "200", "--areas", "3",
                                            "--messages", "2", "--sections", "3"});
  ASSERT_EQ(xbd::testing::Run("xbd-mkboard", board.outside(), make).status, 0);
  const Snapshot original = board.Take();
  const std::string small = board.outside() + "/small";
  xbd::testing::MakeDirectory(small);
  if (!MountTmpfs(small, "size=64k")) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
  const RunResult run = board.Migrate({"--hashuser", "no", "--backup", small + "/backup"});
  const bool manifest = Exists(small + "/backup/MANIFEST");
  ::umount(small.c_str());
  EXPECT_EQ(run.status, 1) << Shown(run);
  EXPECT_FALSE(manifest);
  EXPECT_EQ(SnapshotDifference(original, board.Take()), "");
}

struct InsideCase {
  const char* name;
  bool mapped;
  const char* below;  // the backup directory, below the board's root
};

void PrintTo(const InsideCase& c, std::ostream* out) { *out << c.name; }

const InsideCase kInsideCases[] = {
    {"in the main directory", false, "BACKUP"},
    {"in a message directory", false, "MSG/BACKUP"},
    {"in the mapped drive beside the main directory", true, "BACKUP"},
    {"in the main directory on the mapped drive", true, "XBD/FILES/BACKUP"},
};

class BackupInsideTest : public ::testing::TestWithParam<InsideCase> {};

TEST_P(BackupInsideTest, IsRefused) {
  REQUIRE_MIGRATE();
  const InsideCase& c = GetParam();
  PlacedBoard board(c.mapped);
  board.Write(StartBoard(Start::V225, c.mapped));
  const Snapshot original = board.Take();
  const std::string inside = board.root() + "/" + c.below;
  // Named from the main directory, relative and absolute.
  const std::string relative = fs::relative(inside, board.main()).string();
  for (const std::string& given : {relative, inside}) {
    SCOPED_TRACE(given);
    const RunResult run = board.Migrate({"--hashuser", "no", "--backup", given});
    EXPECT_EQ(run.status, 1) << Shown(run);
    EXPECT_FALSE(Exists(inside)) << run.out;
    EXPECT_EQ(SnapshotDifference(original, board.Take()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Places, BackupInsideTest, ::testing::ValuesIn(kInsideCases));

// Every file's modification time, by path below the root.
std::map<std::string, std::int64_t> ModificationTimes(const std::string& root) {
  std::map<std::string, std::int64_t> times;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat status;
    if (::stat(entry.path().c_str(), &status) == 0)
      times[fs::relative(entry.path(), root).string()] =
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  }
  return times;
}

TEST(MigrationRestore, PutsTheBoardBackAndASecondChangesNothing) {
  REQUIRE_MIGRATE();
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "on drive C" : "in the main directory");
    PlacedBoard board(mapped);
    const Snapshot& original = StartBoard(Start::Pre206, mapped);
    board.Write(original);
    const RunResult migrated = board.Migrate({"--hashuser", "yes", "--backup", board.backup()});
    ASSERT_EQ(migrated.status, 0) << Shown(migrated);
    ASSERT_NE(SnapshotDifference(original, board.Take()), "");
    // From another directory than the main one.
    const RunResult first = xbd::testing::Run("xbd-migrate", board.outside(),
                                              [&] {
                                                RunOptions options = xbd::testing::WithArgs({"--restore", board.backup()});
                                                options.env = board.env();
                                                return options;
                                              }());
    EXPECT_EQ(first.status, 0) << Shown(first);
    EXPECT_EQ(SnapshotDifference(original, board.Take()), "");
    const auto times = ModificationTimes(board.root());
    const RunResult second = board.Migrate({"--restore", board.backup()});
    EXPECT_EQ(second.status, 0) << Shown(second);
    EXPECT_EQ(SnapshotDifference(original, board.Take()), "");
    EXPECT_EQ(ModificationTimes(board.root()), times) << "the second restore wrote files:\n" << second.out;
  }
}

}  // namespace
}  // namespace xbd::migrate::testing
