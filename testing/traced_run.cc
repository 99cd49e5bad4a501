/*
 * Forks a child that asks to be traced and then execs a program, while the parent resumes it from
 * one stop to the next and counts the entries into file-changing calls. The parent ends the loop
 * when the child exits, dies of a signal, or reaches the caller's count. A separate probe forks a
 * child that only stops and exits, to learn whether tracing works before anything relies on it.
 */
#include "testing/traced_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "testing/board_fixture.h"

namespace xbd::testing {

namespace {

// Whether a system call, with its arguments, changes a file.
bool ChangesAFile(const __ptrace_syscall_info& call) {
  const auto number = static_cast<long>(call.entry.nr);
  // O_RDONLY is zero, so a plain read-only open has none of these bits and is not counted, while
  // O_RDONLY | O_CREAT is.
  const auto writes = [](unsigned long long flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
  };
  switch (number) {
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_ftruncate:
    case SYS_truncate:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_sync:
    case SYS_syncfs:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_unlinkat:
    case SYS_mkdirat:
    case SYS_fchmod:
    case SYS_fchmodat:
    case SYS_utimensat:
#ifdef SYS_rename
    case SYS_rename:
    case SYS_unlink:
    case SYS_rmdir:
    case SYS_mkdir:
    case SYS_chmod:
    case SYS_creat:
#endif
      return true;
    case SYS_openat:
      return writes(call.entry.args[2]);
#ifdef SYS_open
    case SYS_open:
      return writes(call.entry.args[1]);
#endif
    default:
      return false;
  }
}

// Runs in the forked child and ends in exec or _exit. A failure before or at the exec exits with
// 121, 122 or 127 without a stop, so RunTraced reports status -1, not these codes.
[[noreturn]] void StartChild(const std::string& directory, const std::string& program,
                             const std::vector<std::string>& args,
                             const std::vector<std::pair<std::string, std::string>>& env) {
  const int null = ::open("/dev/null", O_RDWR);
  if (null < 0 || ::chdir(directory.c_str()) != 0) ::_exit(121);
  ::dup2(null, 0);
  ::dup2(null, 1);
  ::dup2(null, 2);
  ::setenv("XBD_SKIP_SYNC", "1", 1);
  // Set before ASAN_OPTIONS is read below, so a value given in `env` is extended, not lost.
  for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
  // LeakSanitizer stops the program's threads by tracing them at its end,
  // which a program traced already cannot be.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const std::string options = sanitizer != nullptr && *sanitizer != '\0' ? std::string(sanitizer) + ":" : "";
  ::setenv("ASAN_OPTIONS", (options + "detect_leaks=0").c_str(), 1);
  const std::string path = ProgramPath(program);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Asked for last, so that the exec's SIGTRAP is the first stop the parent sees.
  if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(122);
  ::execv(path.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

bool TracingWorks() {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(1);
    ::raise(SIGSTOP);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) return false;
  ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TracedRun RunTraced(const std::string& directory, const std::string& program,
                    const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env, long killAt) {
  TracedRun run;
  const pid_t child = ::fork();
  if (child == 0) StartChild(directory, program, args, env);
  int status = 0;
  ::waitpid(child, &status, 0);  // stopped at its exec
  if (!WIFSTOPPED(status)) return run;
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int signal = 0;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, child, nullptr, signal);
    signal = 0;
    if (::waitpid(child, &status, 0) != child) break;
    if (WIFEXITED(status)) {
      run.status = WEXITSTATUS(status);
      break;
    }
    if (WIFSIGNALED(status)) {
      run.status = 128 + WTERMSIG(status);
      break;
    }
    if (!WIFSTOPPED(status)) continue;
    // PTRACE_O_TRACESYSGOOD adds 0x80 to system call stops, which tells them from a real SIGTRAP.
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      if (WSTOPSIG(status) != SIGTRAP) signal = WSTOPSIG(status);  // passed on
      continue;
    }
    __ptrace_syscall_info call{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) continue;
    // A call stops the child at entry and again at exit; counting entries alone counts it once.
    if (call.op != PTRACE_SYSCALL_INFO_ENTRY || !ChangesAFile(call)) continue;
    // The count includes the call being entered: with killAt 3, two changes went through and
    // `changes` is 3. It starts at 1 here, so 0 never matches.
    if (++run.changes == killAt) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      run.killed = true;
      run.status = 128 + SIGKILL;
      break;
    }
  }
  return run;
}

}  // namespace xbd::testing
