// The file sections of a sample board: MAINFILE.XBD in the file section
// directory (FILES\ unless asked otherwise), and for every section that
// has one, its transfer section file (the list of the files it offers) in
// the directory that the section's SectionDir names: FILES\GAMES\,
// FILES\UTIL\, ... and FILES\TIME\ and FILES\FREE\, which the board reads
// by their names.
//
// Among the sections are free ones ("*") and one "$" section, which have
// no transfer section file.
#pragma once

#include "layouts/file_entry_record_225.h"
#include "layouts/file_section_record_225.h"
#include "sample/board_directory.h"
#include "sample/sample_context.h"

namespace xbd::sample {

enum class SectionKind { WithFile, Free, Dollar };
SectionKind KindOfSection(int index, int sectionCount);

FileSectionRecord225 SampleSection(const SampleContext& board, int index);

void WriteFileSections(BoardDirectory& directory, const SampleContext& board);

}  // namespace xbd::sample
