// The small sample boards the fault tests run on: few users, areas,
// messages and sections, so that a sweep over every file operation of a
// run stays quick. Each kind is written once per test program.
#pragma once

#include "suite/program_cases.h"
#include "testing/board_tree.h"

namespace xbd::testing {

const BoardTree& SmallBoard(BoardKind kind);

}  // namespace xbd::testing
