// A program run under ptrace, for a kill at a chosen instant: the child is
// stopped at every system call, and killed with SIGKILL as it enters its
// Nth one that changes a file (written, made, renamed, removed, truncated,
// synced, its mode set), before that call is made, as a power cut or a
// kill -9 would leave it. Standard input is empty, the output goes away.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace xbd::testing {

struct TracedRun {
  int status = -1;  // exit status when it ended by itself
  bool killed = false;
  long changes = 0;  // the file-changing system calls it entered
};

// Whether this process may trace its children (a container may forbid it).
bool TracingWorks();

// Runs the built program `program` in `directory` with `args`, the
// variables `env` added (and XBD_SKIP_SYNC=1), killing it at its
// `killAt`th change (0: never).
TracedRun RunTraced(const std::string& directory, const std::string& program,
                    const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env, long killAt);

}  // namespace xbd::testing
