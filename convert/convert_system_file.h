// The converter of BOARD.XBD: 1062-byte SystemRecord206 records into
// 920-byte SystemRecord226 records. It also fills MessageDir,
// FileSectionDir and the two section flag values for the later steps.
#pragma once

#include <string>

namespace xbd::convert {

// A RecordConverter: reads oldName ("Board.225"), creates fileName
// ("Board.xbd"); reports under subject 1.
void ConvertSystemFile(const std::string& fileName, const std::string& oldName);

// A directory path as later steps use it: file names go directly behind
// it, so a path that is not empty ends in a backslash.
std::string AsDirectoryPrefix(const std::string& path);

}  // namespace xbd::convert
