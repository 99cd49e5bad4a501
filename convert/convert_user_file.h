// The converter of USER.XBD: 936-byte UserRecord206 records into
// 1920-byte UserRecord226 records.
#pragma once

#include <string>

namespace xbd::convert {

// A RecordConverter: reads oldName ("User.225"), creates fileName
// ("User.xbd"); reports under subject 2.
void ConvertUserFile(const std::string& fileName, const std::string& oldName);

}  // namespace xbd::convert
