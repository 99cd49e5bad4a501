// The command line of xbd-mkboard.
#pragma once

#include <string>
#include <vector>

#include "sample/sample_options.h"

namespace xbd::sample {

extern const char kMkboardUsage[];

struct MkboardCommand {
  enum class Action { Write, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Write;
  std::string directory;
  SampleBoardOptions options;
  std::string problem;  // why the command line is refused
};

// Options may come before or after DIR, as "--users 5" or "--users=5".
MkboardCommand ParseMkboardCommandLine(const std::vector<std::string>& arguments);

}  // namespace xbd::sample
