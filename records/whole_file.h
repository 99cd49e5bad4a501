// The whole of a host file, read through the disk: for the tools and the
// rehearsal's summary, which look at small files as a whole.
#pragma once

#include <string>

#include "disk/disk.h"

namespace xbd {

// As many bytes of the file as could be read; "" when it cannot be opened.
std::string ReadWholeFile(Disk& disk, const std::string& path);

}  // namespace xbd
