// The converter of BOARD.XBD: 1062-byte SystemRecord206 records into
// 920-byte SystemRecord226 records. It also gives MessageDir,
// FileSectionDir and the two section flag values to the later steps.
#pragma once

#include <string>

#include "convert/board_paths.h"
#include "convert/convert_run.h"
#include "layouts/system_record_206.h"
#include "layouts/system_record_226.h"

namespace xbd::convert {

// The record converter of the step: reads oldName ("Board.225"), creates
// fileName ("Board.xbd"); reports under subject 1. Gives the paths and
// flag values of the last record read (none read: all empty).
BoardPaths ConvertSystemFile(ConvertRun& run, const std::string& fileName, const std::string& oldName);

// Builds one 2.26 record from a 2.25 one into `rec`, which arrives zeroed
// as the record loop hands it over. Pure: the program-wide values are the
// converter's business.
void BuildSystemRecord(const SystemRecord206& old, SystemRecord226& rec);

// A directory path as later steps use it: file names go directly behind
// it, so a path that is not empty ends in a backslash.
std::string AsDirectoryPrefix(const std::string& path);

}  // namespace xbd::convert
