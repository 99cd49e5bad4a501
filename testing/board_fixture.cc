/*
 * Gives tests a scratch directory, helpers that treat files as bytes, and two ways to run a
 * program and collect its output and exit status. Run joins the child by pipes, RunOnTerminal by a
 * pseudo-terminal. In both, the child goes on to ExecProgram while the parent writes the input,
 * polls for output until it ends or the time-out passes, and then reaps the child. The current
 * directory, the environment and the handling of SIGPIPE belong to the whole test process, so
 * changes made to them here outlast the call.
 */
#include "testing/board_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#ifndef XBD_BIN_DIR
#error "XBD_BIN_DIR must name the directory of the built programs"
#endif

namespace xbd::testing {

namespace fs = std::filesystem;

// mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
// Aborting on failure keeps path_ from staying empty, with which operator/ would give names under
// the root directory.
TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "xbd-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) std::abort();
  path_ = buffer.data();
}

// Each directory gains owner access before the iterator steps into it, so one without read
// permission can still be listed and emptied.
TempDir::~TempDir() {
  std::error_code ignored;
  // Read-only files and directories must not stop the clean-up.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

void WriteText(const std::string& path, const std::string& text) {
  WriteFile(path, Bytes(text.begin(), text.end()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file and an empty one give the same result; Exists tells them apart.
  if (!in) return {};
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path) {
  Bytes b = ReadFile(path);
  return std::string(b.begin(), b.end());
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

void MakeDirectory(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  ASSERT_FALSE(error) << "cannot create " << path;
}

void SetReadOnly(const std::string& path, bool readOnly) {
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
  // Read-only takes the write bit from owner, group and others, but undoing it gives back the
  // owner's alone: 0664 becomes 0444, then 0644.
  mode_t mode = readOnly ? (st.st_mode & ~S_IWUSR & ~S_IWGRP & ~S_IWOTH) : (st.st_mode | S_IWUSR);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

std::string EnterDirectory(const std::string& directory) {
  char buffer[4096];
  std::string saved = ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : ".";
  ::unsetenv("XBD_DRIVE_C");
  EXPECT_EQ(::chdir(directory.c_str()), 0) << directory;
  return saved;
}

void LeaveDirectory(const std::string& saved) { EXPECT_EQ(::chdir(saved.c_str()), 0) << saved; }

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  // A directory that cannot be opened gives an empty list. The sort is needed because the
  // iteration order is unspecified.
  for (const auto& entry : fs::directory_iterator(path, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

::testing::AssertionResult SameRecord(const Layout& layout, const void* expected, const void* actual) {
  std::string difference = FirstDifference(layout, static_cast<const std::uint8_t*>(expected),
                                           static_cast<const std::uint8_t*>(actual));
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

std::string ProgramPath(const std::string& name) { return std::string(XBD_BIN_DIR) + "/" + name; }

namespace {

// The child's side of a run, once its standard streams are in place: its
// directory, environment and limits, then the program itself.
[[noreturn]] void ExecProgram(const std::string& program, const std::string& directory,
                              const RunOptions& options) {
  // Failures leave through _exit, so that buffers and exit handlers copied from the test process
  // do not run in the child. Status 121 means the directory could not be entered, 127 that the
  // program could not be started.
  if (::chdir(directory.c_str()) != 0) ::_exit(121);
  if (options.syncToDisk)
    ::unsetenv("XBD_SKIP_SYNC");
  else
    ::setenv("XBD_SKIP_SYNC", "1", 1);
  // Applied after the sync setting, so an XBD_SKIP_SYNC given in `env` wins over syncToDisk.
  for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
  if (options.fileSizeLimit) {
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(*options.fileSizeLimit);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGPIPE, SIG_DFL);
  // A bare name is taken from the bin directory. One with a slash is used as it is and, if
  // relative, resolved from `directory`, since chdir has already run.
  std::string path = program.find('/') == std::string::npos ? ProgramPath(program) : program;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

RunResult Run(const std::string& program, const std::string& directory, const RunOptions& options) {
  RunResult result;
  int input[2];
  int output[2];
  // A read end of -1 means that standard error is not read apart, or has already ended.
  int error[2] = {-1, -1};
  if (::pipe(input) != 0 || ::pipe(output) != 0) std::abort();
  if (options.errorApart && ::pipe(error) != 0) std::abort();
  pid_t pid = ::fork();
  // Both sides close the pipe ends they do not use: a reader sees the end of the data only when no
  // write end is left open, so a stray copy would keep the program or the polling loop waiting.
  if (pid == 0) {
    ::dup2(input[0], STDIN_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(options.errorApart ? error[1] : output[1], STDERR_FILENO);
    ::close(input[0]);
    ::close(input[1]);
    ::close(output[0]);
    ::close(output[1]);
    if (options.errorApart) {
      ::close(error[0]);
      ::close(error[1]);
    }
    if (options.closeInput) ::close(STDIN_FILENO);
    if (options.closeOutput) ::close(STDOUT_FILENO);
    ExecProgram(program, directory, options);
  }
  ::close(input[0]);
  ::close(output[1]);
  if (options.errorApart) ::close(error[1]);
  // The input is small; a pipe buffer holds it, so write it all at once.
  ::signal(SIGPIPE, SIG_IGN);
  // With SIGPIPE ignored, writing to a program that has already ended returns an error and stops
  // this loop instead of killing the test. An ignored signal stays ignored across exec, which is
  // why ExecProgram sets the default again.
  std::size_t written = 0;
  while (written < options.input.size()) {
    ssize_t n = ::write(input[1], options.input.data() + written, options.input.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // A test that interrupts the program at a question keeps its input open,
  // so that the program waits there.
  bool inputOpen = options.sigintAfterOutput >= 0;
  if (!inputOpen) ::close(input[1]);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  bool interrupted = false;
  bool outputOpen = true;
  char buffer[65536];
  for (;;) {
    // A threshold of 0 interrupts on the first pass, before any output is read. The count includes
    // standard error unless errorApart is set.
    if (!interrupted && options.sigintAfterOutput >= 0 &&
        result.out.size() >= static_cast<std::size_t>(options.sigintAfterOutput)) {
      // Give the program a moment to reach its read, then interrupt it.
      ::usleep(100000);
      ::kill(pid, SIGINT);
      interrupted = true;
      ::close(input[1]);
      inputOpen = false;
    }
    // Until the program's output ends, and its standard error when that
    // is read apart.
    if (!outputOpen && error[0] < 0) break;
    // The three arrays run in parallel and hold only the streams still open: once the output has
    // ended, slot 0 is standard error. A null in `ends` marks the output, whose descriptor is
    // closed after the loop.
    pollfd p[2];
    nfds_t watched = 0;
    int* ends[2];
    std::string* into[2];
    if (outputOpen) {
      p[watched] = {output[0], POLLIN, 0};
      ends[watched] = nullptr;
      into[watched++] = &result.out;
    }
    if (error[0] >= 0) {
      p[watched] = {error[0], POLLIN, 0};
      ends[watched] = &error[0];
      into[watched++] = &result.err;
    }
    // The 50 ms limit brings the deadline check round even when the program is silent.
    int ready = ::poll(p, watched, 50);
    for (nfds_t k = 0; ready > 0 && k < watched; ++k) {
      if (p[k].revents == 0) continue;
      ssize_t n = ::read(p[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[k]->append(buffer, static_cast<std::size_t>(n));
      } else if (ends[k] == nullptr) {
        outputOpen = false;
      } else {
        ::close(*ends[k]);
        *ends[k] = -1;
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      result.timedOut = true;
      break;
    }
  }
  if (inputOpen) ::close(input[1]);
  ::close(output[0]);
  if (error[0] >= 0) ::close(error[0]);
  int status = 0;
  struct rusage usage {};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.peakResidentKiB = usage.ru_maxrss;
  if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signaled = true;
    // SIGKILL, number 9, gives 137, as after a time-out; `signaled` tells this from a program that
    // itself exits with 137.
    result.status = 128 + WTERMSIG(status);
  }
  return result;
}

RunResult RunOnTerminal(const std::string& program, const std::string& directory, const RunOptions& options) {
  RunResult result;
  // Raw: the terminal passes every byte as the program wrote it (no CR
  // added before LF) and echoes nothing of the input.
  struct termios raw {};
  ::cfmakeraw(&raw);
  // The terminal becomes all three standard streams of the child, so result.err stays empty. Its
  // input has no end: a program that reads beyond what was typed waits until the time-out.
  int terminal = -1;
  pid_t pid = ::forkpty(&terminal, nullptr, &raw, nullptr);
  if (pid < 0) std::abort();
  if (pid == 0) ExecProgram(program, directory, options);
  std::size_t written = 0;
  while (written < options.input.size()) {
    ssize_t n = ::write(terminal, options.input.data() + written, options.input.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  char buffer[65536];
  for (;;) {
    pollfd p{terminal, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0) {
      // Once the program has ended and everything it wrote is read, the
      // terminal reports an error (EIO) instead of an end of file.
      ssize_t n = ::read(terminal, buffer, sizeof buffer);
      if (n <= 0) break;
      result.out.append(buffer, static_cast<std::size_t>(n));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      result.timedOut = true;
      break;
    }
  }
  ::close(terminal);
  // waitpid reports no resource usage, so peakResidentKiB keeps its 0.
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signaled = true;
    result.status = 128 + WTERMSIG(status);
  }
  return result;
}

// `end` must not be empty, or the search would not advance. A closing `end` adds no further line,
// but empty lines are kept: "a\n\n" split on "\n" gives "a" and "".
std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t at = text.find(end, start);
    if (at == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, at - start));
    start = at + end.size();
  }
  return lines;
}

RunOptions WithArgs(std::vector<std::string> args) {
  RunOptions options;
  options.args = std::move(args);
  return options;
}

RunOptions FailingAt(int operation, int code) {
  RunOptions options;
  options.env = {{"XBD_FAIL_AT", std::to_string(operation) + ":" + std::to_string(code)}};
  return options;
}

}  // namespace xbd::testing
