// How the programs end, for scripts that run the steps of a migration one
// after another ("xbd-recast1 /Y && xbd-recast2 /M"): a step that stopped
// without doing its job must not look like one that did. The failure
// report ends with its result code and a break with 255 (console.h);
// CONVERT counts its errors in its status instead (convert/driver.h).
#pragma once

namespace xbd::exit_status {

// The program did its job, or showed what was asked (help, version).
inline constexpr int kDone = 0;
// It stopped without doing its job: a file that cannot be opened, the
// wrong directory or layout, a question not answered yes.
inline constexpr int kNotDone = 1;
// The command line was refused; nothing was opened.
inline constexpr int kCommandLineRefused = 2;

}  // namespace xbd::exit_status
