// What CONVERT must keep of the board with a file of every kind
// (BoardKind::EveryFile) when one of its file operations fails: beyond
// what every faulty run is judged by, each old data file survives under
// its own name or its ".225" name exactly, a run that ends with another
// status than 0 says why in one of CONVERT's own words, and a run that
// ends with status 0 has converted every file exactly as a run without
// failures.
#pragma once

#include <string>

#include "testing/board_tree.h"

namespace xbd::testing {

// "" when the run kept all that; else names the first file that it did not.
std::string EveryFileBoardLoss(const BoardTree& original, const BoardTree& cleanAfter, const BoardTree& after,
                               int status, const std::string& screen);

}  // namespace xbd::testing
