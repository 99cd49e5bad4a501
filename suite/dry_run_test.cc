// Every program rehearsed: each case runs twice on fresh copies of the same
// board, once for real and once with --dry-run. The rehearsal shows the
// same screen and ends with the same status, makes the same file
// operations, and leaves its copy as it was, byte for byte; its summary
// follows on standard error, after everything of the screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sample/sample_board.h"
#include "suite/program_cases.h"
#include "suite/small_boards.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::testing {
namespace {

constexpr char kSummaryStart[] = "\nDry run: no file was changed. ";

// A 2.25 sample board of `users` users and little else: its 2.26 USER.XBD
// (1920 bytes a user) is what passes the rehearsal's memory.
std::string WriteBoardOfUsers(const std::string& directory, int users) {
  sample::SampleBoardOptions options;
  options.version = sample::BoardVersion::V225;
  options.users = users;
  options.areas = 2;
  options.messages = 2;
  options.sections = 2;
  return sample::WriteSampleBoard(directory, options);
}

// What a run showed (standard output and error, one after the other here)
// and left, with the board's temporary directory named "<board>", so that
// the runs on two copies compare.
struct Rehearsed {
  RunResult run;
  BoardTree after;
  std::string operations;  // the count that XBD_COUNT_OPERATIONS wrote
};

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// Writes `board` into a fresh directory, the files that `readOnly` names
// without their owner-write bit, and runs the program in `main` below it.
Rehearsed RunOn(const BoardTree& board, const std::string& program, RunOptions options, bool dryRun,
                bool (*readOnly)(const std::string&) = nullptr, const std::string& main = "",
                const char* driveVariable = nullptr) {
  TempDir dir, counts;
  WriteTree(dir.path(), board);
  if (readOnly != nullptr)
    for (const auto& [path, bytes] : board)
      if (readOnly(path)) SetReadOnly(dir / path, true);
  if (dryRun) options.args.insert(options.args.begin(), "--dry-run");
  options.env.emplace_back("XBD_COUNT_OPERATIONS", counts / "count");
  if (driveVariable != nullptr) options.env.emplace_back(driveVariable, dir.path());
  Rehearsed result;
  result.run = Run(program, main.empty() ? dir.path() : dir / main, options);
  ReplaceAll(result.run.out, dir.path(), "<board>");
  result.after = ReadTree(dir.path());
  result.operations = ReadText(counts / "count");
  return result;
}

// The rehearsal against the real run: "" when it behaved as it must.
std::string CompareRehearsal(const BoardTree& board, const Rehearsed& real, const Rehearsed& dry) {
  if (real.run.timedOut || dry.run.timedOut || real.run.signaled || dry.run.signaled)
    return "a run did not end by itself";
  if (dry.run.status != real.run.status)
    return "status " + std::to_string(dry.run.status) + " against " + std::to_string(real.run.status);
  if (!dry.run.out.starts_with(real.run.out))
    return "the screen differs:\n--- real run:\n" + real.run.out + "\n--- dry run:\n" + dry.run.out;
  if (!dry.run.out.substr(real.run.out.size()).starts_with(kSummaryStart))
    return "no summary after the screen:\n" + dry.run.out.substr(real.run.out.size());
  if (dry.operations != real.operations)
    return "operations " + dry.operations + " against " + real.operations;
  if (std::string changed = TreeDifference(board, dry.after); !changed.empty())
    return "the rehearsal changed the board: " + changed;
  return "";
}

// A run of a program's case, varied the way an operator's first try goes.
struct Situation {
  const char* name;
  // The board the run finds, from the program's small board.
  BoardTree (*board)(const ProgramCase& program);
  // Changes to the case's run options.
  void (*vary)(RunOptions& options) = nullptr;
  bool (*readOnly)(const std::string& path) = nullptr;
  // The operation that fails with code 5, as a share of a clean run's.
  int failAtPercent = 0;
};

BoardTree SmallBoardOf(const ProgramCase& program) { return SmallBoard(program.board); }
BoardTree NoBoard(const ProgramCase&) { return {}; }
// The board as a real run leaves it: a second run, which most programs
// refuse.
BoardTree AfterARealRun(const ProgramCase& program) {
  return RunOn(SmallBoard(program.board), program.program, OptionsFor(program), false).after;
}
bool EveryFile(const std::string&) { return true; }
void NoAnswers(RunOptions& options) { options.input.clear(); }
// A full disk as the host makes it: writes past 1000 bytes of a file fail.
void FileSizeLimit(RunOptions& options) { options.fileSizeLimit = 1000; }

const Situation kSituations[] = {
    {.name = "clean", .board = SmallBoardOf},
    {.name = "no_answers", .board = SmallBoardOf, .vary = NoAnswers},
    {.name = "no_board", .board = NoBoard},
    {.name = "read_only_files", .board = SmallBoardOf, .readOnly = EveryFile},
    {.name = "file_size_limit", .board = SmallBoardOf, .vary = FileSizeLimit},
    {.name = "second_run", .board = AfterARealRun},
    {.name = "failure_early", .board = SmallBoardOf, .failAtPercent = 10},
    {.name = "failure_midway", .board = SmallBoardOf, .failAtPercent = 50},
    {.name = "failure_late", .board = SmallBoardOf, .failAtPercent = 95},
};

struct RehearsalCase {
  const ProgramCase* program;
  const Situation* situation;
};

void PrintTo(const RehearsalCase& c, std::ostream* out) {
  PrintTo(*c.program, out);
  *out << ", " << c.situation->name;
}

std::vector<RehearsalCase> AllCases() {
  std::vector<RehearsalCase> cases;
  for (const ProgramCase& program : AllPrograms())
    for (const Situation& situation : kSituations) cases.push_back({&program, &situation});
  return cases;
}

class DryRunTest : public ::testing::TestWithParam<RehearsalCase> {};

TEST_P(DryRunTest, ShowsWhatARealRunShowsAndChangesNothing) {
  const ProgramCase& program = *GetParam().program;
  const Situation& situation = *GetParam().situation;
  const BoardTree board = situation.board(program);
  RunOptions options = OptionsFor(program);
  if (situation.vary != nullptr) situation.vary(options);
  if (situation.failAtPercent > 0) {
    const Rehearsed clean = RunOn(board, program.program, options, false);
    const long operations = std::atol(clean.operations.c_str());
    ASSERT_GT(operations, 0);
    const long failAt = std::max(1L, operations * situation.failAtPercent / 100);
    options.env.emplace_back("XBD_FAIL_AT", std::to_string(failAt) + ":5");
  }
  const Rehearsed real = RunOn(board, program.program, options, false, situation.readOnly);
  const Rehearsed dry = RunOn(board, program.program, options, true, situation.readOnly);
  EXPECT_EQ(CompareRehearsal(board, real, dry), "");
  // Midway every program is inside a step whose failure it reports: with
  // the failure report, or HASHUSER's own screen for a failed opening.
  if (situation.failAtPercent == 50) {
    EXPECT_TRUE(real.run.out.find("Runtime error 005 at ") != std::string::npos ||
                real.run.out.find("Upgrade not complete!") != std::string::npos)
        << real.run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, DryRunTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<RehearsalCase>& info) {
                           return std::string(info.param.program->name) + "_" + info.param.situation->name;
                         });

// A board copied from DOS names its directories with a drive letter: a
// rehearsal with the mapping, one where it is forgotten and one where the
// message files are read-only all show what the real run shows.
TEST(DryRun, DriveMappedBoardWithAndWithoutTheMappingAndReadOnlyFiles) {
  TempDir drive;
  sample::SampleBoardOptions made;
  made.version = sample::BoardVersion::V225;
  made.users = 3;
  made.areas = 4;
  made.messages = 3;
  made.sections = 3;
  made.messagePath = "C:\\XBD\\MSG\\";
  made.fileSectionPath = "C:\\XBD\\FILES\\";
  ::setenv("XBD_DRIVE_C", drive.path().c_str(), 1);
  ASSERT_EQ(sample::WriteSampleBoard(drive / "XBD", made), "");
  ::unsetenv("XBD_DRIVE_C");
  const BoardTree board = ReadTree(drive.path());

  struct Case {
    const char* name;
    const char* driveVariable;
    bool (*readOnly)(const std::string& path);
  } cases[] = {
      {"mapped", "XBD_DRIVE_C", nullptr},
      {"mapping forgotten", nullptr, nullptr},
      {"mapped, message files read-only", "XBD_DRIVE_C",
       [](const std::string& path) { return path.starts_with("XBD/MSG/"); }},
  };
  RunOptions options;
  options.input = "n\n\n\n";
  for (const Case& c : cases) {
    const Rehearsed real = RunOn(board, "xbd-convert", options, false, c.readOnly, "XBD", c.driveVariable);
    const Rehearsed dry = RunOn(board, "xbd-convert", options, true, c.readOnly, "XBD", c.driveVariable);
    EXPECT_EQ(CompareRehearsal(board, real, dry), "") << c.name;
    EXPECT_NE(TreeDifference(board, real.after), "") << c.name << ": the real run changed nothing";
  }
}

// A board whose new files pass the rehearsal's memory (a 2.26 USER.XBD of
// 5000 users is 9.6 MB), rehearsed with a TMPDIR that does not exist: the
// contents move to the host's /tmp instead, and the rehearsal shows what
// the real run shows rather than failed writes.
TEST(DryRun, ContentsPastTheMemoryGoToTmpWhenTmpdirCannotTakeThem) {
  TempDir made;
  ASSERT_EQ(WriteBoardOfUsers(made / "board", 5000), "");
  const BoardTree board = ReadTree(made / "board");
  RunOptions options;
  options.input = "\n\n\n";
  options.env.emplace_back("TMPDIR", made / "missing");
  const Rehearsed real = RunOn(board, "xbd-convert", options, false);
  const Rehearsed dry = RunOn(board, "xbd-convert", options, true);
  EXPECT_EQ(CompareRehearsal(board, real, dry), "");
  EXPECT_NE(real.run.out.find("All Done!"), std::string::npos) << real.run.out;
}

// The summary of a clean CONVERT: each data file kept as .225 and made anew
// in the 2.26 layout, with its records, and the very lines that the real
// run appended to CONVERT.LOG.
TEST(DryRun, SummaryOfACleanConvertNamesTheFilesTheirLayoutsAndTheLogLines) {
  const ProgramCase& convert = AllPrograms().back();
  ASSERT_EQ(std::string(convert.name), "convert");
  const BoardTree& board = SmallBoard(convert.board);
  const Rehearsed real = RunOn(board, convert.program, OptionsFor(convert), false);
  const Rehearsed dry = RunOn(board, convert.program, OptionsFor(convert), true);
  ASSERT_EQ(CompareRehearsal(board, real, dry), "");
  ASSERT_EQ(real.run.status, 0) << real.run.out;
  const std::string summary = dry.run.out.substr(real.run.out.size());
  for (const char* line : {
           "  renamed   BOARD.XBD to BOARD.225 (SystemRecord206, 1 record)\n",
           "  created   BOARD.XBD (SystemRecord226, 1 record)\n",
           "  renamed   USER.XBD to USER.225 (UserRecord206, 3 records)\n",
           "  created   USER.XBD (UserRecord226, 3 records)\n",
           "  renamed   MSG/GENERAL.HDR to MSG/GENERAL.225 (MessageHeader225, 3 records)\n",
           "  created   MSG/GENERAL.HDR (MessageHeader226, 3 records)\n",
           "  created   MSG.XBD (MessageAreaRecord226, 250 records)\n",
           "  renamed   XBD.EXE to XBDEXE.225 (",
       })
    EXPECT_NE(summary.find(line), std::string::npos) << line << "\nin:\n" << summary;

  const Bytes& log = *FindFolded(real.after, "CONVERT.LOG");
  const std::vector<std::string> logLines = SplitLines(std::string(log.begin(), log.end()), "\r\n");
  ASSERT_GT(logLines.size(), 10u);
  std::string expected = "CONVERT.LOG would gain " + std::to_string(logLines.size()) + " lines:\n";
  for (const std::string& line : logLines) expected += "    " + line + "\n";
  EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\nin:\n" << summary;

  // The bytes of the board before and after, as the real run left them.
  std::int64_t before = 0, after = 0;
  for (const auto& [path, bytes] : board) before += static_cast<std::int64_t>(bytes.size());
  for (const auto& [path, bytes] : real.after) after += static_cast<std::int64_t>(bytes.size());
  EXPECT_NE(summary.find(" afterwards (" + std::to_string(after - before) + " more); "), std::string::npos)
      << summary;
  EXPECT_EQ(summary.find("Warning"), std::string::npos) << summary;
}

// On a terminal, as an operator runs it: the same screen (with what a
// terminal gets only), then the summary.
TEST(DryRun, OnATerminalTheScreenIsTheRealRunsThenTheSummary) {
  const ProgramCase& convert = AllPrograms().back();
  const BoardTree& board = SmallBoard(convert.board);
  std::string screens[2];
  for (int dry = 0; dry < 2; ++dry) {
    TempDir dir;
    WriteTree(dir.path(), board);
    RunOptions options = OptionsFor(convert);
    if (dry) options.args.insert(options.args.begin(), "--dry-run");
    const RunResult run = RunOnTerminal(convert.program, dir.path(), options);
    EXPECT_EQ(run.status, 0) << run.out;
    screens[dry] = run.out;
    if (dry) {
      EXPECT_EQ(TreeDifference(board, ReadTree(dir.path())), "");
    }
  }
  ASSERT_TRUE(screens[1].starts_with(screens[0])) << screens[1];
  EXPECT_TRUE(screens[1].substr(screens[0].size()).starts_with(kSummaryStart)) << screens[1];
}

// HASHUSER takes the user file's path as the argument after --dry-run.
TEST(DryRun, HashuserTakesThePathAfterTheFlag) {
  const BoardTree& board = SmallBoard(BoardKind::Recast1Done);
  RunOptions options;
  options.args = {"USER.XBD"};
  options.input = "y\n";
  const Rehearsed real = RunOn(board, "xbd-hashuser", options, false);
  const Rehearsed dry = RunOn(board, "xbd-hashuser", options, true);
  EXPECT_EQ(CompareRehearsal(board, real, dry), "");
  EXPECT_NE(real.run.out.find("Upgrade complete!"), std::string::npos) << real.run.out;
  EXPECT_NE(dry.run.out.find("  rewritten USER.XBD (UserRecord206, 3 records before, 3 records after)\n"),
            std::string::npos)
      << dry.run.out;
}

// A --dry-run after another argument would be read as that program's
// parameter or passed over, and the run would be real: it is refused, and
// nothing is touched.
TEST(DryRun, TheFlagInAnyOtherPlaceIsRefusedBeforeAnythingChanges) {
  const BoardTree& board = SmallBoard(BoardKind::V225);
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"xbd-convert", {"x", "--dry-run"}},  {"xbd-recast1", {"/Y", "--dry-run"}},
      {"xbd-recast2", {"/M", "--dry-run"}}, {"xbd-hashuser", {"USER.XBD", "--dry-run"}},
      {"xbd-usermend", {"x", "--dry-run"}}, {"xbd-brdmend", {"--dry-run", "x", "--dry-run"}},
  };
  for (const auto& [program, args] : cases) {
    RunOptions options;
    options.args = args;
    options.input = "\ny\ny\n";
    const Rehearsed run = RunOn(board, program, options, false);
    EXPECT_EQ(run.run.status, 2) << program;
    EXPECT_TRUE(run.run.out.starts_with(
        std::string(program) +
        ": --dry-run must be the first argument. Nothing was changed.\nUsage: " + program + " "))
        << run.run.out;
    EXPECT_TRUE(run.after == board) << program;
  }
}

// The summary of a program's rehearsal on `board`, after checking that it
// behaved as the real run did.
std::string SummaryOf(const BoardTree& board, const ProgramCase& program) {
  const Rehearsed real = RunOn(board, program.program, OptionsFor(program), false);
  const Rehearsed dry = RunOn(board, program.program, OptionsFor(program), true);
  EXPECT_EQ(CompareRehearsal(board, real, dry), "");
  EXPECT_EQ(real.run.status, 0) << real.run.out;
  return dry.run.out.substr(std::min(real.run.out.size(), dry.run.out.size()));
}

const ProgramCase& ProgramNamed(const char* name) {
  for (const ProgramCase& program : AllPrograms())
    if (std::string(program.name) == name) return program;
  ADD_FAILURE() << name;
  return AllPrograms().front();
}

// What a real run deletes on its way is listed as removed, before what
// takes its name: RECAST1's earlier BOARD.OLD and USER.OLD under its
// renames, CONVERT's earlier program copy under its DEL XBD*.225.
TEST(DryRun, FilesThatTheRunDeletesOnItsWayAreListedAsRemoved) {
  BoardTree pre206 = SmallBoard(BoardKind::Pre206);
  pre206["BOARD.OLD"] = Bytes(998, 1);
  pre206["USER.OLD"] = Bytes(2 * 919 + 5, 2);
  const std::string recast1 = SummaryOf(pre206, ProgramNamed("recast1"));
  for (const char* line : {
           "  removed   BOARD.OLD (SystemRecordPre206, 1 record)\n"
           "  renamed   BOARD.XBD to BOARD.OLD (SystemRecordPre206, 1 record)\n",
           "  removed   USER.OLD (UserRecordPre206, 2 records and 5 bytes over)\n"
           "  renamed   USER.XBD to USER.OLD (UserRecordPre206, ",
       })
    EXPECT_NE(recast1.find(line), std::string::npos) << line << "\nin:\n" << recast1;

  BoardTree v225 = SmallBoard(BoardKind::V225);
  v225["XBDEXE.225"] = Bytes(77, 3);
  const std::string convert = SummaryOf(v225, ProgramNamed("convert"));
  EXPECT_NE(convert.find("  removed   XBDEXE.225 (77 bytes)\n"
                         "  renamed   XBD.EXE to XBDEXE.225 ("),
            std::string::npos)
      << convert;
}

// A file's layout is its role in the board, as xbd-board-files tells it,
// also where its size fits no layout or another one: a message header
// cut short in a record, and one whose size fits the transfer files'.
TEST(DryRun, AFilesLayoutIsItsRoleWhateverItsSize) {
  BoardTree board = SmallBoard(BoardKind::V225);
  Bytes* header = nullptr;
  for (auto& [path, bytes] : board)
    if (path.ends_with(".HDR") && header == nullptr) header = &bytes;
  ASSERT_NE(header, nullptr);
  header->resize(103 + 96);  // one record and a part of one
  const std::string cut = SummaryOf(board, ProgramNamed("convert"));
  EXPECT_NE(cut.find(".225 (MessageHeader225, 1 record and 96 bytes over)\n"), std::string::npos) << cut;

  header->resize(2 * 122);  // the size of two transfer records
  const std::string other = SummaryOf(board, ProgramNamed("convert"));
  EXPECT_NE(other.find(".225 (MessageHeader225, 2 records and 38 bytes over)\n"), std::string::npos) << other;
  EXPECT_EQ(other.find("FileEntryRecord225, 2 records)"), std::string::npos) << other;
}

// In a mount namespace of this test's own process (which the programs it
// runs inherit), a tmpfs of `options` at `directory`; false where the host
// does not let this process mount (CI runs as root, where it does).
bool MountTmpfs(const std::string& directory, const char* options) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", directory.c_str(), "tmpfs", 0, options) == 0;
}

// A TMPDIR on a file system too small for the rehearsal's spill, or full
// from the start: the spill moves on to /tmp, and the rehearsal shows what
// the real run shows and ends with its status, leaving nothing there.
TEST(DryRun, ASmallOrFullTmpdirIsPassedForTmp) {
  TempDir made, tmpdir;
  if (!MountTmpfs(tmpdir.path(), "size=1m")) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
  ASSERT_EQ(WriteBoardOfUsers(made / "board", 3000),
            "");  // a 2.26 USER.XBD of 5.8 MB, past the memory kept and the tmpfs
  const BoardTree board = ReadTree(made / "board");
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "1 MiB");
    if (full) {
      // Filled to the last block.
      std::FILE* filler = std::fopen((tmpdir / "filler").c_str(), "wb");
      ASSERT_NE(filler, nullptr);
      const std::string block(4096, 'f');
      while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
      }
      std::fclose(filler);
    }
    RunOptions options;
    options.input = "\n\n\n";
    options.env.emplace_back("TMPDIR", tmpdir.path());
    const Rehearsed real = RunOn(board, "xbd-convert", options, false);
    const Rehearsed dry = RunOn(board, "xbd-convert", options, true);
    EXPECT_EQ(CompareRehearsal(board, real, dry), "");
    EXPECT_EQ(real.run.status, 0) << real.run.out;
    EXPECT_EQ(ListDirectory(tmpdir.path()),
              full ? std::vector<std::string>{"filler"} : std::vector<std::string>{});
  }
  ::umount(tmpdir.path().c_str());
}

// Fills a file system to its last block.
void Fill(const std::string& directory) {
  std::FILE* filler = std::fopen((directory + "/filler").c_str(), "wb");
  ASSERT_NE(filler, nullptr);
  const std::string block(4096, 'f');
  while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
  }
  std::fclose(filler);
}

// Where neither TMPDIR nor /tmp takes the spill and the new contents pass
// the memory allowed (a 2.26 USER.XBD of 5000 users is 9.6 MB), the
// rehearsal ends with its own line and status 101, as a full disk ends a
// run: the screen so far is the real run's, and nothing is changed or
// left behind. The board lies outside /tmp, which a full tmpfs covers.
TEST(DryRun, WithNoRoomAnywhereTheRehearsalEndsWithItsOwnLineAndStatus101) {
  char made[] = "/var/tmp/xbd-test-XXXXXX";
  if (::mkdtemp(made) == nullptr) GTEST_SKIP() << "no /var/tmp to hold the board";
  const std::string root = made;
  ASSERT_EQ(WriteBoardOfUsers(root + "/board", 5000), "");
  ASSERT_EQ(::mkdir((root + "/tmpdir").c_str(), 0700), 0);
  const BoardTree board = ReadTree(root + "/board");
  WriteTree(root + "/real", board);
  RunOptions options;
  options.input = "\n\n\n";
  options.env.emplace_back("TMPDIR", root + "/tmpdir");
  options.env.emplace_back("XBD_SKIP_SYNC", "1");
  const RunResult real = xbd::testing::Run("xbd-convert", root + "/real", options);
  // A full tmpfs on /tmp hides what lies below it, the build among them
  // when it is there: the rehearsal runs a copy of the program kept beside
  // the board.
  const std::string program = root + "/xbd-convert";
  std::filesystem::copy_file(xbd::testing::ProgramPath("xbd-convert"), program);
  RunResult dry;
  bool mounted = MountTmpfs(root + "/tmpdir", "size=64k");
  if (mounted) {
    Fill(root + "/tmpdir");
    mounted = ::mount("tmpfs", "/tmp", "tmpfs", 0, "size=64k") == 0;
    if (mounted) {
      Fill("/tmp");
      options.args = {"--dry-run"};
      dry = xbd::testing::Run(program, root + "/board", options);
      ::umount("/tmp");
    }
    ::umount((root + "/tmpdir").c_str());
  }
  const BoardTree after = ReadTree(root + "/board");
  const std::vector<std::string> left = ListDirectory(root + "/tmpdir");
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  if (!mounted) GTEST_SKIP() << "mounting a tmpfs is not allowed here";

  EXPECT_EQ(real.status, 0) << real.out;
  EXPECT_EQ(dry.status, 101) << dry.out;
  const std::string line =
      "xbd-convert: --dry-run: no room for the rehearsal's new contents (TMPDIR, /tmp and 8 MiB of memory "
      "are "
      "full); the rehearsal ends here. Nothing was changed.\n";
  ASSERT_TRUE(dry.out.ends_with(line)) << dry.out;
  EXPECT_TRUE(real.out.starts_with(dry.out.substr(0, dry.out.size() - line.size()))) << dry.out;
  EXPECT_EQ(TreeDifference(board, after), "");
  EXPECT_EQ(left, std::vector<std::string>{});
}

// A rehearsal killed at any instant leaves nothing in TMPDIR: its spill
// file never had a name there. Killed at a spread of instants over a
// rehearsal that spills (a 2.26 USER.XBD of 3000 users is 5.8 MB).
TEST(DryRun, AKilledRehearsalLeavesNothingInTmpdir) {
  TempDir made, tmpdir;
  ASSERT_EQ(WriteBoardOfUsers(made / "board", 3000), "");
  const BoardTree board = ReadTree(made / "board");
  for (const int microseconds : {1000, 5000, 10000, 20000, 40000, 80000}) {
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    ASSERT_EQ(::write(answers[1], "\n\n\n", 3), 3);
    ::close(answers[1]);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir((made / "board").c_str()) != 0) ::_exit(120);
      const int none = ::open("/dev/null", O_RDWR);
      ::dup2(answers[0], 0);
      ::dup2(none, 1);
      ::dup2(none, 2);
      ::setenv("TMPDIR", tmpdir.path().c_str(), 1);
      const std::string program = ProgramPath("xbd-convert");
      ::execl(program.c_str(), program.c_str(), "--dry-run", static_cast<char*>(nullptr));
      ::_exit(121);
    }
    ::close(answers[0]);
    ::usleep(static_cast<useconds_t>(microseconds));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(ListDirectory(tmpdir.path()), std::vector<std::string>{}) << microseconds << " µs";
  }
  EXPECT_EQ(TreeDifference(board, ReadTree(made / "board")), "");
}

// The peak resident memory of a program run to its end, in KiB: standard
// output and error go nowhere.
long PeakKiB(const std::string& program, const std::string& directory, const std::vector<std::string>& args,
             const std::string& input) {
  TempDir answers;
  {
    std::FILE* file = std::fopen((answers / "in").c_str(), "wb");
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(120);
    const int in = ::open((answers / "in").c_str(), O_RDONLY);
    const int none = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(none, 1);
    ::dup2(none, 2);
    ::setenv("XBD_SKIP_SYNC", "1", 1);
    std::vector<std::string> all = {ProgramPath(program)};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(121);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

// A benchmark of memory, not of time: on a board of 9999 file sections
// (every transfer file renamed and made anew, 20000 changed files), the
// rehearsal's peak stays under twice the real run's and 8 MiB. What the
// overlay keeps for each file must not outgrow what the real run keeps.
TEST(DryRun, PeakMemoryOnABoardOfManySectionsStaysUnderTwiceTheRealRunsAnd8MiB) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' own memory would be measured";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizers' own memory would be measured";
#endif
#endif
  TempDir made;
  sample::SampleBoardOptions many;
  many.version = sample::BoardVersion::V225;
  many.users = 10;
  many.areas = 2;
  many.messages = 2;
  many.sections = 9999;
  ASSERT_EQ(sample::WriteSampleBoard(made / "real", many), "");
  ASSERT_EQ(sample::WriteSampleBoard(made / "dry", many), "");
  const long real = PeakKiB("xbd-convert", made / "real", {}, "\n\n\n");
  const long dry = PeakKiB("xbd-convert", made / "dry", {"--dry-run"}, "\n\n\n");
  ASSERT_GT(real, 0);
  ASSERT_GT(dry, 0);
  EXPECT_LT(dry, 2 * real + 8 * 1024) << "real run " << real << " KiB, rehearsal " << dry << " KiB";
  std::printf("peak resident memory: real run %ld KiB, rehearsal %ld KiB\n", real, dry);
}

}  // namespace
}  // namespace xbd::testing
