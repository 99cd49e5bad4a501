/*
 * Writes one short text file for each name in kProgramFiles, with that name in its text.
 */
#include "sample/sample_program_files.h"

#include <string>

namespace xbd::sample {

void WriteProgramFiles(BoardDirectory& directory) {
  for (std::string_view name : kProgramFiles)
    WriteWholeFile(directory, name,
                   "Stand-in for " + std::string(name) + " of a sample XBD board; not a program.\r\n");
}

}  // namespace xbd::sample
