// The last conversion step: everything the steps wrote goes to stable
// storage before the closing screen can tell the operator that the board
// is converted.
#pragma once

#include "convert/convert_run.h"

namespace xbd::convert {

// One sync per file system that the run wrote on: the main directory's
// (CONVERT.LOG, the main data files, the moved MSG.XBD) and those of every
// file that a step renamed and converted. A file system that reports a
// failed write cannot vouch for any file the run wrote there, so its
// failure is logged as one line naming the directory, and counted:
//   "Unable to write the converted files to the disk of <directory>."
// ("the main directory" for the main one).
void SyncConvertedFiles(ConvertRun& run);

}  // namespace xbd::convert
