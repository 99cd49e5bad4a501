// The converter of USER.XBD: 936-byte UserRecord206 records into
// 1920-byte UserRecord226 records.
#pragma once

#include <string>

#include "convert/convert_run.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"

namespace xbd::convert {

// Builds one 2.26 record from a 2.25 one into `rec`, which arrives zeroed
// as the record loop hands it over.
void BuildUserRecord(const UserRecord206& old, UserRecord226& rec);

// A RecordConverter: reads oldName ("User.225"), creates fileName
// ("User.xbd"); reports under subject 2.
void ConvertUserFile(ConvertRun& run, const std::string& fileName, const std::string& oldName);

}  // namespace xbd::convert
