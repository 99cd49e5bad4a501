// The six programs as the suite's fault tests see them: how each is run to
// its end, on which kind of board, which bytes of the board it may change
// and under which names it keeps the files it replaces, and the messages
// with which it may stop by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::testing {

enum class BoardKind {
  Pre206,       // as RECAST1 finds it
  Recast1Done,  // the same board after RECAST1: what RECAST2 works on
  V225,         // the 2.06 to 2.25 layouts
  // A 2.25 board of sample records with a file of every kind that CONVERT
  // reads (a nested door table, an earlier XBDOLD.225 among them); only
  // CONVERT's sweep runs on it.
  EveryFile,
};

struct ProgramCase {
  const char* name;     // for test names: "recast1"
  const char* program;  // "xbd-recast1"
  std::vector<std::string> args = {};
  std::string input = {};  // the answers of a run to its end
  BoardKind board;
  // The data files the program reads, for the damaged-file tests.
  bool (*reads)(const std::string& path);
  // Other names under which the program keeps an original file (board
  // relative, matched without regard to case); null for none.
  std::vector<std::string> (*keptAs)(const std::string& path) = nullptr;
  // True when the program may write `after` over the byte `before` at
  // `offset` of a file of `size` bytes, in place; null for no byte.
  bool (*mayRewrite)(const std::string& path, std::size_t offset, std::size_t size, std::uint8_t before,
                     std::uint8_t after) = nullptr;
  // Files of an earlier run that the program deletes on purpose, so that
  // their bytes may be gone (CONVERT's XBD*.225); null for none.
  bool (*mayDelete)(const std::string& path) = nullptr;
  // The messages with which the program stops by itself before its end.
  std::vector<std::string> stopMessages = {};
  // Files that may differ from a clean run's after a run that reports
  // nothing wrong (CONVERT.LOG drops a message it cannot append; CONVERT
  // does not learn whether a program file rename worked); null for none.
  bool (*mayDifferWhenQuiet)(const std::string& path) = nullptr;
  // A file that the program moves (copies, then deletes the source) without
  // learning whether the copy worked: a quiet run may leave it at its old
  // place, or at both (CONVERT's converted MSG.XBD; nullptr for none).
  const char* movedFrom = nullptr;
  const char* movedTo = nullptr;
  // A file that cannot be opened with code 2 is passed over without a word
  // (RECAST2's message text files), so a quiet run may leave it unchanged.
  bool passesOverMissingFiles = false;
};

const std::vector<ProgramCase>& AllPrograms();

// The command line, "xbd-recast1 /Y", for test output.
void PrintTo(const ProgramCase& program, std::ostream* out);

// Run options for a run to its end: the case's arguments and answers, and
// no drive mapping, so that every name stays inside the board.
RunOptions OptionsFor(const ProgramCase& program);

// Empty when every byte of every file of `original` still exists in
// `after`, under its own name or a name the program keeps it as, apart
// from the bytes the program may rewrite in place; else names the file.
std::string LostBytes(const ProgramCase& program, const BoardTree& original, const BoardTree& after);

}  // namespace xbd::testing
