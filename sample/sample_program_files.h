// The board's program files: the board program, its overlay and its
// utilities, which CONVERT renames out of the way after a successful run
// (XBD.EXE to XBDEXE.225, XBDDSORT.EXE to XBDDSORT.225, ...). A sample
// board holds small stand-ins under their names.
#pragma once

#include <string_view>

#include "layouts/board_file_roles.h"
#include "sample/board_directory.h"

namespace xbd::sample {

// The names are kProgramFiles (layouts/board_file_roles.h).

void WriteProgramFiles(BoardDirectory& directory);

}  // namespace xbd::sample
