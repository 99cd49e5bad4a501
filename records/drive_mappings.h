// The drive letters of a board's DOS names and the host directories they
// stand for (XBD_DRIVE_C=/srv/bbs and the like, read with the rest of the
// program's environment, program_environment.h). The board disk carries
// them, so that every name it resolves sees the same ones.
#pragma once

#include <map>
#include <string>

namespace xbd {

class DriveMappings {
 public:
  // Maps `letter` (either case) to `root`; "" unmaps it.
  void Map(char letter, std::string root);
  // The host directory of `letter` (either case), nullptr when unmapped.
  const char* Of(char letter) const;

 private:
  static char Upper(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
  }
  std::map<char, std::string> roots_;  // by upper-case letter, never ""
};

}  // namespace xbd
