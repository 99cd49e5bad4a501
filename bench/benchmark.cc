// xbd-benchmark: what a whole CONVERT run costs, against the floor of its
// own I/O and against copying the same bytes.
//
// Makes two large version 2.25 boards with xbd-mkboard, one with the usual
// short user names and one whose names and handles take every length that
// a name slot holds, then runs interleaved rounds over both: `cp -a` of
// the board followed by `sync -f` of the copy (timed: the same bytes
// copied and on disk), xbd-convert in that fresh copy (timed, with its
// peak resident memory; it too ends with everything it wrote on disk),
// the floor of that conversion's I/O in another fresh copy (timed, in a
// process of its own; see io_floor.h), the two in turns, then `xbd-convert --dry-run` on the board itself
// (timed: a rehearsal changes nothing, its summary is discarded). Prints the median of each, the ratios of
// xbd-convert to the floor and to the copy, the peak memory and the bytes per second. In each round also
// xbd-migrate on another fresh copy (timed, with its peak memory: the rehearsal, the backup and the real
// CONVERT in one command) and a `cp -a` + `sync -f` of the files its backup holds (timed: the backup's
// floor), and the migration against the sum of its parts timed alone: the rehearsal, the backup's copy and
// the real CONVERT run.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/io_floor.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string binDir;
  std::string workDir;
  int runs = 9;
  int scale = 1;
  int users = 32767;
  int areas = 250;
  int messages = 7800;  // per area: 250 header files of about 0.8 MB, 200 MB in all
  int sections = 500;
};

struct Measured {
  double seconds = 0;
  long peakKiB = 0;
  int status = -1;
};

// Runs argv in `directory` with `input` on standard input and the output
// discarded (standard error too when `quiet`), and measures its wall time
// and peak resident memory.
Measured RunTimed(const std::vector<std::string>& argv, const std::string& directory,
                  const std::string& input, bool quiet = false) {
  int pipeIn[2];
  if (::pipe(pipeIn) != 0) std::exit(2);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeIn[0], STDIN_FILENO);
    ::close(pipeIn[0]);
    ::close(pipeIn[1]);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    if (quiet) ::dup2(null, STDERR_FILENO);
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(121);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeIn[0]);
  if (!input.empty()) {
    ssize_t ignored = ::write(pipeIn[1], input.data(), input.size());
    (void)ignored;
  }
  ::close(pipeIn[1]);
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  Measured m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakKiB = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return m;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::uintmax_t TreeBytes(const std::string& path) {
  std::uintmax_t total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(path))
    if (entry.is_regular_file()) total += entry.file_size();
  return total;
}

[[noreturn]] void Fail(const std::string& what) {
  std::printf("%s\n", what.c_str());
  std::exit(1);
}

// A fresh copy of `board` at `copy`, on disk: `cp -a` and `sync -f`
// (timed). The copy before it is removed first and its removal synced, not
// timed: on a file system that discards freed blocks, a removal left to
// the next commit made whatever ran next take up to half as long again.
Measured CopyOnDisk(const std::string& board, const std::string& copy) {
  fs::remove_all(copy);
  RunTimed({"sync", "-f", fs::path(copy).parent_path().string()}, "", "");
  Measured cp = RunTimed({"cp", "-a", board, copy}, "", "");
  Measured synced = RunTimed({"sync", "-f", copy}, "", "");
  if (cp.status != 0 || synced.status != 0)
    Fail("cp -a or sync -f failed with status " + std::to_string(cp.status) + ", " +
         std::to_string(synced.status));
  cp.seconds += synced.seconds;
  return cp;
}

// Answers: do not stop, then Enter at the two pauses.
const char kConvertAnswers[] = "n\n\n\n";

// One of the boards measured, and what its rounds measured.
struct Board {
  std::string title;
  std::string names;  // xbd-mkboard's --names
  std::string path;
  std::uintmax_t bytes = 0;
  std::uintmax_t convertedBytes = 0;
  bench::IoFloorPlan floor;
  std::vector<double> copies, floors, converts, rehearsals, migrations, backupCopies;
  long peakKiB = 0, rehearsalPeakKiB = 0, migrationPeakKiB = 0;
};

// xbd-migrate on a fresh copy of the board, its backup beside it; then
// the backed-up files copied alone, as `cp -a` and `sync -f` would.
void RunMigration(const Options& options, int round, Board& board) {
  const std::string migrated = options.workDir + "/migrated";
  const std::string backup = options.workDir + "/backup";
  const std::string backupCopy = options.workDir + "/backup-copy";
  fs::remove_all(backup);
  CopyOnDisk(board.path, migrated);
  Measured migration =
      RunTimed({options.binDir + "/xbd-migrate", "--hashuser", "no", "--backup", backup}, migrated, "", true);
  if (migration.status != 0)
    Fail("xbd-migrate ended with status " + std::to_string(migration.status) + " (see " + backup + "/LOG)");
  const Measured backupCp = CopyOnDisk(backup + "/main", backupCopy);
  fs::remove_all(migrated);
  fs::remove_all(backup);
  fs::remove_all(backupCopy);
  board.migrations.push_back(migration.seconds);
  board.backupCopies.push_back(backupCp.seconds);
  board.migrationPeakKiB = std::max(board.migrationPeakKiB, migration.peakKiB);
  std::printf("run %d, %s: xbd-migrate %.3f s (%.1f MiB), cp -a + sync -f of its backup %.3f s\n", round,
              board.names.c_str(), migration.seconds, migration.peakKiB / 1024.0, backupCp.seconds);
}

void MakeBoard(const Options& options, Board& board) {
  board.path = options.workDir + "/board-" + board.names;
  fs::remove_all(board.path);
  const int messages = options.messages * options.scale;
  const int sections = options.sections * options.scale;
  std::printf("Making the board with %s: %d users, %d areas of %d messages, %d sections ...\n",
              board.title.c_str(), options.users, options.areas, messages, sections);
  std::fflush(stdout);
  Measured made = RunTimed({options.binDir + "/xbd-mkboard", board.path, "--layout", "225", "--users",
                            std::to_string(options.users), "--areas", std::to_string(options.areas),
                            "--messages", std::to_string(messages), "--sections", std::to_string(sections),
                            "--names", board.names, "--seed", "1"},
                           "", "");
  if (made.status != 0) Fail("xbd-mkboard failed with status " + std::to_string(made.status));
  // The new board on disk, so that no run pays for writing it out.
  RunTimed({"sync", "-f", board.path}, "", "");
  board.bytes = TreeBytes(board.path);

  // One conversion, not timed, to learn what the floor must do.
  const std::string copy = options.workDir + "/copy";
  CopyOnDisk(board.path, copy);
  const bench::TreeSnapshot before = bench::SnapshotTree(copy);
  Measured convert = RunTimed({options.binDir + "/xbd-convert"}, copy, kConvertAnswers);
  if (convert.status != 0)
    Fail("xbd-convert ended with status " + std::to_string(convert.status) + " (see " + copy +
         "/CONVERT.LOG)");
  board.floor = bench::PlanIoFloor(before, bench::SnapshotTree(copy));
  board.convertedBytes = TreeBytes(copy);
  fs::remove_all(copy);
  std::printf("Board: %.1f MB, made in %.2f s; the floor reads %.1f MB and writes %.1f MB\n\n",
              board.bytes / 1e6, made.seconds, board.floor.bytesRead / 1e6, board.floor.bytesWritten / 1e6);
}

// The conversion and the floor, each on a fresh copy; in turns, one round
// the conversion first and the next the floor, so that neither always
// follows the other's writes.
void RunRound(const Options& options, int round, Board& board) {
  const std::string copy = options.workDir + "/copy";
  Measured cp, convert;
  double floor = 0;
  auto runConvert = [&] {
    cp = CopyOnDisk(board.path, copy);
    convert = RunTimed({options.binDir + "/xbd-convert"}, copy, kConvertAnswers);
    if (convert.status != 0)
      Fail("xbd-convert ended with status " + std::to_string(convert.status) + " (see " + copy +
           "/CONVERT.LOG)");
  };
  auto runFloor = [&] {
    CopyOnDisk(board.path, copy);
    // In a process of its own, as the conversion runs.
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(bench::RunIoFloor(board.floor, copy) ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    floor = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the floor's I/O failed in " + copy);
  };
  if (round % 2 == 1) {
    runConvert();
    runFloor();
  } else {
    runFloor();
    runConvert();
  }
  fs::remove_all(copy);
  RunMigration(options, round, board);
  // The rehearsal leaves the board as it is, so it needs no copy.
  Measured rehearsal =
      RunTimed({options.binDir + "/xbd-convert", "--dry-run"}, board.path, kConvertAnswers, true);
  if (rehearsal.status != 0)
    Fail("xbd-convert --dry-run ended with status " + std::to_string(rehearsal.status));
  board.copies.push_back(cp.seconds);
  board.floors.push_back(floor);
  board.converts.push_back(convert.seconds);
  board.rehearsals.push_back(rehearsal.seconds);
  board.peakKiB = std::max(board.peakKiB, convert.peakKiB);
  board.rehearsalPeakKiB = std::max(board.rehearsalPeakKiB, rehearsal.peakKiB);
  std::printf(
      "run %d, %s: cp -a + sync -f %.3f s, floor %.3f s, xbd-convert %.3f s (%.1f MiB), "
      "--dry-run %.3f s (%.1f MiB)\n",
      round, board.names.c_str(), cp.seconds, floor, convert.seconds, convert.peakKiB / 1024.0,
      rehearsal.seconds, rehearsal.peakKiB / 1024.0);
  std::fflush(stdout);
}

void Report(const Board& board) {
  const double copy = Median(board.copies);
  const double floor = Median(board.floors);
  const double convert = Median(board.converts);
  const double rehearsal = Median(board.rehearsals);
  std::printf("\n%s (%.1f MB), medians of %zu rounds:\n", board.title.c_str(), board.bytes / 1e6,
              board.converts.size());
  std::printf("  cp -a + sync -f:  %.3f s\n", copy);
  std::printf("  floor:            %.3f s (%.2f of cp -a + sync -f)\n", floor, floor / copy);
  std::printf("  xbd-convert:      %.3f s, %.2f of the floor, %.2f of cp -a + sync -f\n", convert,
              convert / floor, convert / copy);
  std::printf("  peak resident:    %.1f MiB\n", board.peakKiB / 1024.0);
  std::printf("  --dry-run:        %.3f s (%.2f of xbd-convert), peak %.1f MiB\n", rehearsal,
              rehearsal / convert, board.rehearsalPeakKiB / 1024.0);
  std::printf("  speed:            %.1f MB/s read (the tree holds %.1f MB after)\n",
              board.bytes / 1e6 / convert, board.convertedBytes / 1e6);
  const double migration = Median(board.migrations);
  const double backup = Median(board.backupCopies);
  const double parts = rehearsal + backup + convert;
  std::printf("  xbd-migrate:      %.3f s, peak %.1f MiB\n", migration, board.migrationPeakKiB / 1024.0);
  std::printf(
      "    its parts:      --dry-run %.3f s + cp -a + sync -f of its backup %.3f s + xbd-convert "
      "%.3f s = %.3f s\n",
      rehearsal, backup, convert, parts);
  std::printf("    against them:   %.2f (at most 1.50)\n", migration / parts);
}

void Usage() {
  std::printf(
      "Usage: xbd-benchmark [--work DIR] [--runs N] [--scale N] [--users N]\n"
      "                     [--areas N] [--messages N] [--sections N]\n"
      "\n"
      "Makes two large version 2.25 boards with xbd-mkboard (by default 32767\n"
      "users, 250 areas with about 200 MB of message headers, 500 file\n"
      "sections), one with the usual short user names and one whose names and\n"
      "handles take every length from 1 to 30 characters, in DIR (default: a\n"
      "new directory under /tmp, removed at the end). --scale N (1 to 4)\n"
      "multiplies the messages and the sections by N. Then runs --runs rounds\n"
      "(default 9) over both boards: a timed `cp -a` of the board followed by\n"
      "`sync -f` of the copy, a timed xbd-convert run in that fresh copy, the\n"
      "timed floor of that run's I/O in another fresh copy (each file renamed\n"
      "and read, the converted sizes written in large blocks with each file's\n"
      "write-back started as it closes, one syncfs), and a timed xbd-convert\n"
      "--dry-run on the board; then a timed xbd-migrate on another fresh copy\n"
      "and a timed `cp -a` + `sync -f` of the files its backup holds. Prints the\n"
      "medians, the ratios of xbd-convert to the floor and to the copy, the peak\n"
      "resident memory of both xbd-convert runs and of xbd-migrate, the speed,\n"
      "and xbd-migrate against the sum of its parts timed alone.\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // xbd-convert is measured as the operator runs it: with its sync.
  ::unsetenv("XBD_SKIP_SYNC");
  // The programs beside this one; absolute, since they run in the board.
  options.binDir = fs::absolute(fs::path(argv[0])).parent_path().string();
  bool ownWork = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a == "--work") {
      options.workDir = next();
      ownWork = false;
    } else if (a == "--runs") {
      options.runs = std::atoi(next().c_str());
    } else if (a == "--scale") {
      options.scale = std::atoi(next().c_str());
    } else if (a == "--users") {
      options.users = std::atoi(next().c_str());
    } else if (a == "--areas") {
      options.areas = std::atoi(next().c_str());
    } else if (a == "--messages") {
      options.messages = std::atoi(next().c_str());
    } else if (a == "--sections") {
      options.sections = std::atoi(next().c_str());
    } else {
      Usage();
      return 2;
    }
  }
  if (options.runs < 1) options.runs = 1;
  if (options.scale < 1 || options.scale > 4) {
    Usage();
    return 2;
  }
  if (ownWork) {
    char pattern[] = "/tmp/xbd-benchmark-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 2;
    options.workDir = pattern;
  }
  fs::create_directories(options.workDir);

  std::vector<Board> boards(2);
  boards[0].title = "the usual user names";
  boards[0].names = "usual";
  boards[1].title = "user names of every length";
  boards[1].names = "every-length";
  for (Board& board : boards) MakeBoard(options, board);
  for (int round = 1; round <= options.runs; ++round)
    for (Board& board : boards) RunRound(options, round, board);
  for (const Board& board : boards) Report(board);
  if (ownWork) fs::remove_all(options.workDir);
  return 0;
}
