// A complete sample board of version pre-2.06 or 2.25: every data file of
// the board with realistic records, the message and file section
// directories below the main one, and the board's program files as small
// stand-ins. The same options and seed always give the same bytes.
#pragma once

#include <string>

#include "records/board_disk.h"
#include "sample/sample_options.h"

namespace xbd::sample {

// Empty when the options describe a board that can be written, else what
// is wrong with them.
std::string CheckOptions(const SampleBoardOptions& options);

// True when the directory holds BOARD.XBD or USER.XBD, in any spelling.
bool HoldsBoard(BoardDisk& disk, const std::string& directory);

// Writes the board into `directory`, creating it when missing. Refuses a
// directory that already holds a board, and options that CheckOptions
// rejects, without writing anything. Empty on success, else what went
// wrong.
std::string WriteSampleBoard(const std::string& directory, const SampleBoardOptions& options);

}  // namespace xbd::sample
