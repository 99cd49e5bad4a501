// xbd-benchmark: what a whole CONVERT run costs, against the floor of
// copying the same bytes.
//
// Makes one large version 2.25 board with xbd-mkboard, then alternates,
// several times: `cp -a` of the board followed by `sync -f` of the copy
// (timed: the floor, the same bytes copied and on disk), and xbd-convert in
// that fresh copy (timed, with its peak resident memory; it too ends with
// everything it wrote on disk), then `xbd-convert --dry-run` on the board
// itself (timed: a rehearsal changes nothing, its summary is discarded).
// Then, in the same round, xbd-migrate on another fresh copy (timed, with
// its peak memory: the rehearsal, the backup and the real CONVERT in one
// command), and a `cp -a` + `sync -f` of the files that its backup holds
// (timed: the backup's floor). Prints the median of each, their ratios,
// the peak memory and the bytes per second, and the migration against the
// sum of its parts timed alone: the rehearsal, the backup's copy and the
// real CONVERT run.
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

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string binDir;
  std::string workDir;
  int runs = 5;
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

void Usage() {
  std::printf(
      "Usage: xbd-benchmark [--work DIR] [--runs N] [--users N] [--areas N]\n"
      "                     [--messages N] [--sections N]\n"
      "\n"
      "Makes a large version 2.25 board with xbd-mkboard (by default 32767\n"
      "users, 250 areas with about 200 MB of message headers, 500 file\n"
      "sections) in DIR (default: a new directory under /tmp, removed at the\n"
      "end), then alternates N times (default 5) a timed `cp -a` of the board\n"
      "followed by `sync -f` of the copy, a timed xbd-convert run in that\n"
      "fresh copy, a timed xbd-convert --dry-run on the board, a timed\n"
      "xbd-migrate on another fresh copy and a timed `cp -a` + `sync -f` of\n"
      "the files its backup holds. Prints the medians, their ratios, the peak\n"
      "resident memory of the xbd-convert runs and of xbd-migrate, the speed,\n"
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
  if (ownWork) {
    char pattern[] = "/tmp/xbd-benchmark-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 2;
    options.workDir = pattern;
  }
  fs::create_directories(options.workDir);
  const std::string board = options.workDir + "/board";
  fs::remove_all(board);

  std::printf("Making the board: %d users, %d areas of %d messages, %d sections ...\n",
              options.users, options.areas, options.messages, options.sections);
  std::fflush(stdout);
  Measured made = RunTimed({options.binDir + "/xbd-mkboard", board, "--layout", "225", "--users",
                            std::to_string(options.users), "--areas", std::to_string(options.areas),
                            "--messages", std::to_string(options.messages), "--sections",
                            std::to_string(options.sections), "--seed", "1"},
                           "", "");
  if (made.status != 0) {
    std::printf("xbd-mkboard failed with status %d\n", made.status);
    return 1;
  }
  // The new board on disk, so that no run pays for writing it out.
  RunTimed({"sync", "-f", board}, "", "");
  const std::uintmax_t bytes = TreeBytes(board);
  std::printf("Board: %.1f MB, made in %.2f s\n\n", bytes / 1e6, made.seconds);

  std::vector<double> copies, converts, rehearsals, migrations, backupCopies;
  long peakKiB = 0, rehearsalPeakKiB = 0, migrationPeakKiB = 0;
  std::uintmax_t convertedBytes = 0;
  for (int run = 1; run <= options.runs; ++run) {
    const std::string copy = options.workDir + "/copy";
    fs::remove_all(copy);
    Measured cp = RunTimed({"cp", "-a", board, copy}, "", "");
    Measured synced = RunTimed({"sync", "-f", copy}, "", "");
    if (cp.status != 0 || synced.status != 0) {
      std::printf("cp -a or sync -f failed with status %d, %d\n", cp.status, synced.status);
      return 1;
    }
    cp.seconds += synced.seconds;
    // Answers: do not stop, then Enter at the two pauses.
    Measured convert = RunTimed({options.binDir + "/xbd-convert"}, copy, "n\n\n\n");
    if (convert.status != 0) {
      std::printf("xbd-convert ended with status %d (see %s/CONVERT.LOG)\n", convert.status,
                  copy.c_str());
      return 1;
    }
    convertedBytes = TreeBytes(copy);
    // The rehearsal leaves the board as it is, so it needs no copy.
    Measured rehearsal = RunTimed({options.binDir + "/xbd-convert", "--dry-run"}, board, "n\n\n\n", true);
    if (rehearsal.status != 0) {
      std::printf("xbd-convert --dry-run ended with status %d\n", rehearsal.status);
      return 1;
    }
    // The whole command on a fresh copy of the board, its backup beside
    // it; then the backed-up files copied alone.
    const std::string migrated = options.workDir + "/migrated";
    const std::string backup = options.workDir + "/backup";
    const std::string backupCopy = options.workDir + "/backup-copy";
    fs::remove_all(migrated);
    fs::remove_all(backup);
    fs::remove_all(backupCopy);
    RunTimed({"cp", "-a", board, migrated}, "", "");
    RunTimed({"sync", "-f", migrated}, "", "");
    Measured migration =
        RunTimed({options.binDir + "/xbd-migrate", "--hashuser", "no", "--backup", backup}, migrated, "", true);
    if (migration.status != 0) {
      std::printf("xbd-migrate ended with status %d (see %s/LOG)\n", migration.status, backup.c_str());
      return 1;
    }
    Measured backupCp = RunTimed({"cp", "-a", backup + "/main", backupCopy}, "", "");
    Measured backupSync = RunTimed({"sync", "-f", backupCopy}, "", "");
    backupCp.seconds += backupSync.seconds;
    fs::remove_all(migrated);
    fs::remove_all(backup);
    fs::remove_all(backupCopy);
    migrations.push_back(migration.seconds);
    backupCopies.push_back(backupCp.seconds);
    migrationPeakKiB = std::max(migrationPeakKiB, migration.peakKiB);
    std::printf("run %d: xbd-migrate %.3f s, peak %.1f MiB, cp -a + sync -f of its backup %.3f s\n", run,
                migration.seconds, migration.peakKiB / 1024.0, backupCp.seconds);

    copies.push_back(cp.seconds);
    converts.push_back(convert.seconds);
    rehearsals.push_back(rehearsal.seconds);
    peakKiB = std::max(peakKiB, convert.peakKiB);
    rehearsalPeakKiB = std::max(rehearsalPeakKiB, rehearsal.peakKiB);
    std::printf("run %d: cp -a + sync -f %.3f s, xbd-convert %.3f s, peak %.1f MiB, --dry-run %.3f s, peak %.1f MiB\n",
                run, cp.seconds, convert.seconds, convert.peakKiB / 1024.0, rehearsal.seconds,
                rehearsal.peakKiB / 1024.0);
    std::fflush(stdout);
  }
  const double copyMedian = Median(copies);
  const double convertMedian = Median(converts);
  const double rehearsalMedian = Median(rehearsals);
  std::printf("\nmedian cp -a + sync: %.3f s\n", copyMedian);
  std::printf("median xbd-convert:  %.3f s\n", convertMedian);
  std::printf("ratio:               %.2f\n", convertMedian / copyMedian);
  std::printf("peak resident:       %.1f MiB\n", peakKiB / 1024.0);
  std::printf("median --dry-run:    %.3f s (%.2f of xbd-convert), peak %.1f MiB\n", rehearsalMedian,
              rehearsalMedian / convertMedian, rehearsalPeakKiB / 1024.0);
  std::printf("speed:               %.1f MB/s read (%.1f MB of board files; the tree holds %.1f MB after)\n",
              bytes / 1e6 / convertMedian, bytes / 1e6, convertedBytes / 1e6);
  const double migrationMedian = Median(migrations);
  const double backupMedian = Median(backupCopies);
  const double parts = rehearsalMedian + backupMedian + convertMedian;
  std::printf("median xbd-migrate:  %.3f s, peak %.1f MiB\n", migrationMedian, migrationPeakKiB / 1024.0);
  std::printf("  its parts alone:   --dry-run %.3f s + cp -a + sync -f of its backup %.3f s + xbd-convert %.3f s"
              " = %.3f s\n",
              rehearsalMedian, backupMedian, convertMedian, parts);
  std::printf("  against its parts: %.2f (at most 1.50)\n", migrationMedian / parts);
  if (ownWork) fs::remove_all(options.workDir);
  return 0;
}
