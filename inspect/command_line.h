// The command line of xbd-inspect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xbd::inspect {

struct Request {
  bool diff = false;
  bool changedOnly = false;
  bool json = false;
  std::vector<std::string> files;        // FILE, or OLD and NEW
  std::vector<std::string> layoutNames;  // one per file; "" where the file tells
  std::uint64_t first = 0;               // the records asked for, counted from 0
  std::optional<std::uint64_t> last;     // none: to the end
};

// The request that the arguments (after the program name) make, or, in
// *error, what is wrong with them.
bool ParseCommandLine(const std::vector<std::string>& args, Request* request, std::string* error);

}  // namespace xbd::inspect
