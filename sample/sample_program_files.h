// The board's program files: the board program, its overlay and its
// utilities, which CONVERT renames out of the way after a successful run
// (XBD.EXE to XBDEXE.225, XBDDSORT.EXE to XBDDSORT.225, ...). A sample
// board holds small stand-ins under their names.
#pragma once

#include <string_view>

#include "sample/board_directory.h"

namespace xbd::sample {

inline constexpr std::string_view kProgramFiles[] = {
    "XBD.EXE",      "XBD.OVR",      "XBDDSORT.EXE", "XBDFSORT.EXE", "XBDHSORT.EXE", "XBDPURGE.EXE",
    "XBDPATH.EXE",  "XBDEXPRT.EXE", "XBDIMPRT.EXE", "XBDUSER.EXE",  "XBDFCNT.EXE",  "DOSSHELL.BAT",
};

void WriteProgramFiles(BoardDirectory& directory);

}  // namespace xbd::sample
