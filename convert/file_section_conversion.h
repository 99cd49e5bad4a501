// The file section step: MAINFILE.XBD in the file section directory from
// 79-byte FileSectionRecord225 records to 333-byte FileSectionRecord226
// records, then every section's transfer section file.
#pragma once

#include <string>

#include "convert/board_paths.h"
#include "convert/convert_run.h"
#include "layouts/file_section_record_225.h"
#include "layouts/file_section_record_226.h"

namespace xbd::convert {

// The new record of one section, into `section`, which arrives zeroed;
// the name comes from LookUpUserName, bits 1 and 2 of SectionFlags from
// the section flag values of the board.
void BuildSection(UserNames& names, const BoardPaths& board, const FileSectionRecord225& old,
                  FileSectionRecord226& section);

// The record converter of the step; after a complete conversion it runs
// the section pass.
void ConvertFileSectionFile(ConvertRun& run, const BoardPaths& board, const std::string& fileName,
                            const std::string& oldName);

// The section pass over the new MAINFILE.XBD in the file section
// directory: converts the transfer section file of every section not
// named exactly "*" or "$". The section records themselves are not
// changed.
void ConvertAllTransferFiles(ConvertRun& run, const std::string& fileSectionDir);

}  // namespace xbd::convert
