// xbd-migrate end to end, on small sample boards in temporary
// directories, with and without a drive mapping: from every stage it
// leaves the bytes that the six programs leave when run by hand in their
// order; a failure that the rehearsal finds, a failed file operation
// anywhere in the run, a kill at any instant and a full file system
// leave the board as it was (after `--restore` for the kill).
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "disk/result_codes.h"
#include "records/file_operation.h"
#include "testing/staged_board.h"
#include "testing/traced_run.h"

namespace xbd::testing {
namespace {

namespace fs = std::filesystem;

#define REQUIRE_MIGRATE()                       \
  if (!MigrateBuilt()) {                        \
    GTEST_SKIP() << "xbd-migrate is not built"; \
  }                                             \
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
bool NoBackupIn(const std::string& directory) {
  return !Exists(directory) || ListDirectory(directory).empty();
}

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
        {Start::Pre206,
         mapped,
         {"--hashuser", "no"},
         {Program::Recast1, Program::Recast2, Program::Usermend, Program::Brdmend, Program::Convert}},
        {Start::AfterRecast1,
         mapped,
         {"--hashuser", "yes"},
         {Program::Recast2, Program::Hashuser, Program::Usermend, Program::Brdmend, Program::Convert}},
        {Start::AfterRecast2,
         mapped,
         {"--hashuser", "yes"},
         {Program::Hashuser, Program::Usermend, Program::Brdmend, Program::Convert}},
        {Start::AfterRecast2,
         mapped,
         {"--hashuser", "no"},
         {Program::Usermend, Program::Brdmend, Program::Convert}},
        {Start::V225, mapped, {"--hashuser", "no"}, {Program::Convert}},
        {Start::Pre206, mapped, {"--to", "2.06"}, {Program::Recast1, Program::Recast2}},
        {Start::Pre206,
         mapped,
         {"--to", "2.25", "--hashuser", "yes"},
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

// "Pre206_hashuser_yes_on_drive_C": the start, the arguments, the place.
std::string CaseName(const ::testing::TestParamInfo<MigrationCase>& info) {
  const MigrationCase& c = info.param;
  const char* starts[] = {"Pre206", "AfterRecast1", "AfterRecast2", "V225", "V226"};
  std::string name = starts[static_cast<int>(c.start)];
  for (const std::string& arg : c.args) {
    name += "_";
    for (char ch : arg)
      if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  }
  return name + (c.mapped ? "_on_drive_C" : "");
}

INSTANTIATE_TEST_SUITE_P(FromEveryStage, MigrationTest, ::testing::ValuesIn(MigrationCases()), CaseName);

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
      EXPECT_NE(run.out.find("othing to do"), std::string::npos) << run.out;
      EXPECT_EQ(SnapshotDifference(original, board.Take()), "");
      EXPECT_EQ(BackupsIn(board.outside()), std::vector<std::string>{});
    }
  }
}

// ---- What the rehearsal finds ----

enum class Slip { ReadOnlyUserFile, ForgottenMapping, HeaderFileUnreadable };

struct RehearsalCase {
  const char* name;
  const char* testName;
  Slip slip;
  bool mapped;
};

void PrintTo(const RehearsalCase& c, std::ostream* out) { *out << c.name; }

const RehearsalCase kRehearsalCases[] = {
    {"a read-only USER.XBD", "ReadOnlyUserFile", Slip::ReadOnlyUserFile, false},
    {"a read-only USER.XBD on drive C", "ReadOnlyUserFileOnDriveC", Slip::ReadOnlyUserFile, true},
    {"drive C's mapping forgotten", "ForgottenMapping", Slip::ForgottenMapping, true},
    {"a message header file that cannot be read", "UnreadableHeaderFile", Slip::HeaderFileUnreadable, false},
    {"a message header file on drive C that cannot be read", "UnreadableHeaderFileOnDriveC",
     Slip::HeaderFileUnreadable, true},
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
      case Slip::ReadOnlyUserFile:
        SetReadOnly(board.main() + "/USER.XBD", true);
        break;
      case Slip::ForgottenMapping:
        break;
      case Slip::HeaderFileUnreadable: {
        const std::string header = board.main() + "/MSG/GENERAL.HDR";
        ASSERT_TRUE(Exists(header));
        fs::remove(header);
        MakeDirectory(header);
        break;
      }
    }
    const Snapshot original = board.Take();
    // HASHUSER would stop at the 2.25 board's passwords, which look hashed.
    options.args = {"--hashuser", start == Start::V225 ? "no" : "yes"};
    const RunResult run = c.slip == Slip::ForgottenMapping
                              ? xbd::testing::Run("xbd-migrate", board.main(), options)
                              : board.Migrate({}, options);
    EXPECT_EQ(run.status, 1) << Shown(run);
    if (c.slip == Slip::HeaderFileUnreadable) {
      EXPECT_NE(run.out.find("Errors have occurred in the conversion and are recorded in CONVERT.LOG."),
                std::string::npos)
          << "CONVERT's screen is shown:\n"
          << run.out;
    }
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

INSTANTIATE_TEST_SUITE_P(Slips, RehearsalTest, ::testing::ValuesIn(kRehearsalCases),
                         [](const auto& info) { return std::string(info.param.testName); });

// ---- Failed file operations, one at a time ----

// The whole chain from before 2.06 on the board in the main directory.
const std::vector<std::string> kSweptArguments = {"--hashuser", "yes"};

// One clean migration's file operations: a letter for the kind of each
// (XBD_LIST_OPERATIONS), for the whole command and for each program of
// the chain run by hand.
struct OperationKinds {
  std::string command;
  std::vector<std::string> programs;  // in the order of the chain
};

// A list of XBD_LIST_OPERATIONS, without its line end.
std::string ListIn(const std::string& path) {
  std::string list = ReadText(path);
  while (!list.empty() && (list.back() == '\n' || list.back() == '\r')) list.pop_back();
  return list;
}

const OperationKinds& Kinds() {
  static const OperationKinds kinds = [] {
    OperationKinds made;
    PlacedBoard board(false);
    board.Write(StartBoard(Start::Pre206, false));
    RunOptions options;
    options.env = {{"XBD_LIST_OPERATIONS", board.outside() + "/kinds"}};
    std::vector<std::string> args = kSweptArguments;
    args.insert(args.end(), {"--backup", board.backup()});
    EXPECT_EQ(board.Migrate(args, options).status, 0);
    made.command = ListIn(board.outside() + "/kinds");
    PlacedBoard byHand(false);
    byHand.Write(StartBoard(Start::Pre206, false));
    for (Program program : kWholeChain) {
      RunOptions listed = HandRunOptions(program);
      listed.env = options.env;
      EXPECT_EQ(byHand.Run(ProgramName(program), listed).status, 0);
      made.programs.push_back(ListIn(board.outside() + "/kinds"));
    }
    return made;
  }();
  return kinds;
}

// A span of operations, numbered from 1, `last` included.
struct Span {
  std::string what;
  long first = 0;
  long last = 0;
};

// Where each program of the chain lies in the command's operations: the
// rehearsal makes the very operations of the programs run by hand, one
// after another, and so does the real run, later; the operations
// between (the backup) and after (the verify, the log) are the command's
// own, and have spans of their own. Empty when the chain's operations are
// not found twice.
std::vector<Span> ProgramSpans(const OperationKinds& kinds) {
  std::string chain;
  for (const std::string& program : kinds.programs) chain += program;
  const std::size_t rehearsal = kinds.command.find(chain);
  if (rehearsal == std::string::npos) return {};
  const std::size_t run = kinds.command.find(chain, rehearsal + chain.size());
  if (run == std::string::npos) return {};
  std::vector<Span> spans;
  for (const auto& [start, pass] : {std::pair{rehearsal, "rehearsal"}, std::pair{run, "run"}}) {
    long at = static_cast<long>(start);
    for (std::size_t i = 0; i < kWholeChain.size(); ++i) {
      const long size = static_cast<long>(kinds.programs[i].size());
      spans.push_back({std::string(ProgramName(kWholeChain[i])) + " in the " + pass, at + 1, at + size});
      at += size;
    }
  }
  const long rehearsalEnd = static_cast<long>(rehearsal + chain.size());
  const long runEnd = static_cast<long>(run + chain.size());
  if (static_cast<long>(run) > rehearsalEnd)
    spans.push_back({"between the rehearsal and the run", rehearsalEnd + 1, static_cast<long>(run)});
  if (static_cast<long>(kinds.command.size()) > runEnd)
    spans.push_back({"after the run", runEnd + 1, static_cast<long>(kinds.command.size())});
  return spans;
}

// The operations failed: every one of the programs before CONVERT in the
// real run (they rewrite their files in place, so that a run that did
// less than its rehearsal shows only in the bytes), every 64th of
// CONVERT's (most of all operations, and its loops treat every failure
// alike), and every 6th of the rest: the rehearsal of the other programs,
// the backup, the verify and what follows it. Each span gets its first
// and last operation too.
std::vector<long> SampledOperations(const OperationKinds& kinds, const std::vector<Span>& spans) {
  std::set<long> sampled;
  const long total = static_cast<long>(kinds.command.size());
  const auto stepAt = [&](long n) {
    for (const Span& span : spans) {
      if (n < span.first || n > span.last) continue;
      if (span.what.starts_with("xbd-convert")) return 64;
      if (span.what.ends_with("in the run")) return 1;
    }
    return 6;
  };
  for (long n = 1; n <= total; ++n)
    if (n % stepAt(n) == 1 % stepAt(n)) sampled.insert(n);
  for (const Span& span : spans) sampled.insert({span.first, span.last});
  sampled.insert(total);
  return {sampled.begin(), sampled.end()};
}

// The code an operation of its kind fails with in real life (the
// letters of XBD_LIST_OPERATIONS), "not found" and "access denied" taking
// turns where both are met.
int CodeFor(const std::string& kinds, long operation) {
  const char kind =
      operation >= 1 && operation <= static_cast<long>(kinds.size()) ? kinds[operation - 1] : '?';
  switch (static_cast<FileOperation>(kind)) {
    case FileOperation::Open:
    case FileOperation::Rename:
    case FileOperation::Delete:
    case FileOperation::Copy:
      return operation % 2 ? code::kFileNotFound : code::kAccessDenied;
    case FileOperation::Read:
      return code::kReadPastEnd;
    case FileOperation::Write:
    case FileOperation::Sync:
      return code::kDiskFull;
    case FileOperation::Count:
    case FileOperation::Seek:
    case FileOperation::Close:
      return code::kNotOpen;
    case FileOperation::Create:
      break;
  }
  return code::kAccessDenied;
}

constexpr int kSweepShards = 8;

class MigrationFaultSweep : public ::testing::TestWithParam<int> {};

TEST_P(MigrationFaultSweep, EveryFailureLeavesTheBoardAsItWasOrMigrated) {
  REQUIRE_MIGRATE();
  const OperationKinds& kinds = Kinds();
  const std::vector<Span> spans = ProgramSpans(kinds);
  ASSERT_GE(spans.size(), 2 * kWholeChain.size())
      << "the programs' operations are not found in the command's";
  const Snapshot& original = StartBoard(Start::Pre206, false);
  const Snapshot migrated = ByHand(Start::Pre206, false, kWholeChain);
  const std::vector<long> sampled = SampledOperations(kinds, spans);
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < sampled.size(); i += kSweepShards) {
    const long operation = sampled[i];
    std::string where;
    for (const Span& span : spans)
      if (operation >= span.first && operation <= span.last) where = ", " + span.what;
    SCOPED_TRACE("operation " + std::to_string(operation) + " of " + std::to_string(kinds.command.size()) +
                 where);
    PlacedBoard board(false);
    board.Write(original);
    RunOptions options;
    options.env = {
        {"XBD_FAIL_AT", std::to_string(operation) + ":" + std::to_string(CodeFor(kinds.command, operation))}};
    options.timeoutSeconds = 30;
    std::vector<std::string> args = kSweptArguments;
    args.insert(args.end(), {"--backup", board.backup()});
    const RunResult run = board.Migrate(args, options);
    ASSERT_FALSE(run.timedOut || run.signaled) << run.out;
    const Snapshot after = board.Take();
    if (run.status == 0) {
      EXPECT_EQ(SnapshotDifference(migrated, after), "") << run.out;
    } else {
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_EQ(SnapshotDifference(original, after), "") << run.out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, MigrationFaultSweep, ::testing::Range(0, kSweepShards),
                         [](const auto& info) {
                           return "Shard" + std::to_string(info.param + 1) + "of" +
                                  std::to_string(kSweepShards);
                         });

// RECAST2 takes a message text that it cannot open for one with nothing
// to rewrite and ends with status 0; its file keeps its size, so that only
// its contents show that the run did less than the rehearsal.
TEST(MigrationComparedWithRehearsal, AFileLeftUnrewrittenAtItsSizeStopsTheRun) {
  REQUIRE_MIGRATE();
  const OperationKinds& kinds = Kinds();
  const std::vector<Span> spans = ProgramSpans(kinds);
  const auto recast2 = std::find_if(spans.begin(), spans.end(), [](const Span& span) {
    return span.what == std::string(ProgramName(Program::Recast2)) + " in the run";
  });
  ASSERT_NE(recast2, spans.end());
  // The open of MSG/GENERAL.MSG: RECAST2's Nth open in the run.
  constexpr int kOpenOfTheText = 5;
  long operation = 0;
  for (long n = recast2->first, opens = 0; n <= recast2->last && operation == 0; ++n)
    if (kinds.command[n - 1] == static_cast<char>(FileOperation::Open) && ++opens == kOpenOfTheText)
      operation = n;
  ASSERT_NE(operation, 0);
  const Snapshot& original = StartBoard(Start::Pre206, false);
  PlacedBoard board(false);
  board.Write(original);
  RunOptions options;
  options.env = {{"XBD_FAIL_AT", std::to_string(operation) + ":" + std::to_string(code::kFileNotFound)}};
  std::vector<std::string> args = kSweptArguments;
  args.insert(args.end(), {"--backup", board.backup()});
  const RunResult run = board.Migrate(args, options);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("GENERAL.MSG other than its rehearsal did"), std::string::npos) << run.out;
  EXPECT_EQ(SnapshotDifference(original, board.Take()), "") << run.out;
}

// ---- A kill at any instant ----

// Instants: just before the migration's Nth system call that changes a
// file (written, made, renamed, removed, truncated, synced, its mode set),
// for a sample of N spread over the whole command.
TEST(MigrationKilled, RestoreGivesTheOriginalBack) {
  REQUIRE_MIGRATE();
  if (!TracingWorks()) GTEST_SKIP() << "tracing a child's system calls is not allowed here";
  const Snapshot& original = StartBoard(Start::Pre206, false);
  const auto migrate = [](const PlacedBoard& board, long killAt) {
    std::vector<std::string> args = kSweptArguments;
    args.insert(args.end(), {"--backup", board.backup()});
    return RunTraced(board.main(), "xbd-migrate", args, board.env(), killAt);
  };
  long changes = 0;
  {
    PlacedBoard board(false);
    board.Write(original);
    const TracedRun whole = migrate(board, 0);
    ASSERT_EQ(whole.status, 0);
    changes = whole.changes;
  }
  ASSERT_GT(changes, 10);
  constexpr long kInstants = 16;
  for (long k = 0; k < kInstants; ++k) {
    const long at = 1 + k * (changes - 1) / (kInstants - 1);
    SCOPED_TRACE("killed at change " + std::to_string(at) + " of " + std::to_string(changes));
    PlacedBoard board(false);
    board.Write(original);
    const TracedRun killed = migrate(board, at);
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
  RunOptions make = WithArgs(
      {"board", "--layout", "225", "--users", "200", "--areas", "3", "--messages", "2", "--sections", "3"});
  ASSERT_EQ(xbd::testing::Run("xbd-mkboard", board.outside(), make).status, 0);
  const Snapshot original = board.Take();
  const std::string small = board.outside() + "/small";
  MakeDirectory(small);
  if (!MountTmpfs(small, "size=64k")) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
  const RunResult run = board.Migrate({"--hashuser", "no", "--backup", small + "/backup"});
  const bool manifest = Exists(small + "/backup/MANIFEST");
  ::umount(small.c_str());
  EXPECT_EQ(run.status, 1) << Shown(run);
  EXPECT_FALSE(manifest);
  EXPECT_EQ(SnapshotDifference(original, board.Take()), "");
  // With room for the backup the same board migrates.
  const RunResult roomy = board.Migrate({"--hashuser", "no", "--backup", board.backup()});
  EXPECT_EQ(roomy.status, 0) << Shown(roomy);
}

struct InsideCase {
  const char* name;
  const char* testName;
  bool mapped;
  const char* below;  // the backup directory, below the board's root
};

void PrintTo(const InsideCase& c, std::ostream* out) { *out << c.name; }

const InsideCase kInsideCases[] = {
    {"in the main directory", "InTheMainDirectory", false, "BACKUP"},
    {"in a message directory", "InAMessageDirectory", false, "MSG/BACKUP"},
    {"in the mapped drive beside the main directory", "InTheMappedDrive", true, "BACKUP"},
    {"in the main directory on the mapped drive", "BelowTheMainDirectoryOnTheMappedDrive", true,
     "XBD/FILES/BACKUP"},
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

INSTANTIATE_TEST_SUITE_P(Places, BackupInsideTest, ::testing::ValuesIn(kInsideCases),
                         [](const auto& info) { return std::string(info.param.testName); });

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
    board.Write(StartBoard(Start::Pre206, mapped));
    // A read-only program file, which CONVERT renames as DOS does: it
    // comes back read-only.
    SetReadOnly(board.main() + "/XBD.EXE", true);
    const Snapshot original = board.Take();
    const RunResult migrated = board.Migrate({"--hashuser", "yes", "--backup", board.backup()});
    ASSERT_EQ(migrated.status, 0) << Shown(migrated);
    ASSERT_NE(SnapshotDifference(original, board.Take()), "");
    // From another directory than the main one.
    RunOptions restore = WithArgs({"--restore", board.backup()});
    restore.env = board.env();
    const RunResult first = xbd::testing::Run("xbd-migrate", board.outside(), restore);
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
}  // namespace xbd::testing
