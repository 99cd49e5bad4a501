// xbd-board-files --json: the table, the stage and the programs left to
// run of a board as one JSON object, for scripts (its shape is in the
// manual page).
#pragma once

#include <string>
#include <string_view>

#include "stage/board_files.h"
#include "stage/board_stage.h"

namespace xbd::sample {

using stage::BoardFiles;
using stage::StageReport;

// A host text as a JSON string: UTF-8 as it is, the quote, the backslash
// and control characters escaped, and a byte that is not part of UTF-8
// (a host name in another encoding) as the character of its value.
std::string JsonText(std::string_view text);

// The object of one board, `directory` as given on the command line;
// `indent` blanks before each of its lines but the first.
std::string BoardJson(const std::string& directory, const BoardFiles& board, const StageReport& report,
                      std::size_t indent = 0);

}  // namespace xbd::sample
