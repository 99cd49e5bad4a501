// The event step's record converter: EVENT.XBD from 133-byte to 160-byte
// records, each old record followed by the zero bytes that 2.26 adds.
#pragma once

#include <string>

namespace xbd::convert {

void ConvertEventFile(const std::string& fileName, const std::string& oldName);

}  // namespace xbd::convert
