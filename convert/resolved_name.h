// ResolvedName: a DOS name of a step's file together with what it resolves
// to on the host, resolved once where the step begins and handed on to the
// registry of the run, the rename and the comparison of a kept ".225".
#pragma once

#include <string>

#include "records/board_disk.h"
#include "records/dos_path.h"

namespace xbd::convert {

struct ResolvedName {
  std::string dosName;  // as the step spells it, for its messages
  HostPath host;
  // The host file that the name reaches, spelled so that every DOS name of
  // one file gives the same key (also once a step has renamed it away and
  // created it anew): the identity of its directory and the upper-case
  // spelling of its name. A name whose directory is missing reaches no
  // file; it gets a key of its own, "?" and its upper-case spelling.
  std::string key;
  bool reachesHostFile = false;  // false for those "?" keys
};

// Resolves `dosName` as it stands on the disk now. A rename or delete of
// the file, or a file created in its place, makes the value stale.
ResolvedName ResolveName(BoardDisk& disk, const std::string& dosName);

}  // namespace xbd::convert
