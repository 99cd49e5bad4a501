// The record converter of one file section's transfer section file:
// 122-byte FileEntryRecord225 records to 205-byte FileEntryRecord226
// records, with the uploader's name looked up.
#pragma once

#include <string>

#include "convert/convert_run.h"
#include "layouts/file_entry_record_225.h"
#include "layouts/file_entry_record_226.h"

namespace xbd::convert {

// The new record of one entry, into `entry`, which arrives zeroed; the
// name comes from LookUpUserName.
void BuildEntry(UserNames& names, const FileEntryRecord225& old, FileEntryRecord226& entry);

void ConvertTransferFile(ConvertRun& run, const std::string& fileName, const std::string& oldName);

}  // namespace xbd::convert
