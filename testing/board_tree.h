// A board's whole directory tree held in memory: every regular file by
// its path below the board's root, with its bytes. The suite takes one
// before and after a run, and restores a board from one for every run of
// a sweep (faster than writing it anew).
#pragma once

#include <map>
#include <string>

#include "testing/board_fixture.h"

namespace xbd::testing {

using BoardTree = std::map<std::string, Bytes>;  // "MSG/GENERAL.HDR" -> bytes

BoardTree ReadTree(const std::string& root);
// Writes every file of the tree below `root`, making its directories.
void WriteTree(const std::string& root, const BoardTree& tree);

// The path with its last component upper-cased: the programs match names
// without regard to case, so the suite compares them so too.
std::string FoldedName(const std::string& path);
// The file of `tree` whose name matches `path` without regard to case.
const Bytes* FindFolded(const BoardTree& tree, const std::string& path);

// Empty when equal, otherwise names the first file that differs (missing,
// added, or the offset of the first differing byte). Files for which
// `ignore` is true are left out.
std::string TreeDifference(const BoardTree& expected, const BoardTree& actual,
                           bool (*ignore)(const std::string& path) = nullptr);

}  // namespace xbd::testing
