// Every file of a board's directory tree with its record size and record
// count: what the demo shows before and after a migration, and what the
// tests compare against the layouts. Each file's layout is its role in the
// board, judged in layouts/board_file_roles.h (which the summary of a
// rehearsal shares).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "layouts/board_file_roles.h"

namespace xbd::stage {

// LayoutVersionOfBoard, LayoutVersionName and the layouts of the files
// that hold no records (kTextLayout, ...) come with it.
using LayoutVersion = BoardLayoutVersion;

struct BoardFile {
  std::string path;            // below the main directory, "/" between names
  std::string layout;          // "UserRecord206", "text", "program file"; empty when unknown
  std::size_t recordSize = 0;  // 0: not a record file
  std::uint64_t bytes = 0;
  std::uint64_t records = 0;   // whole records; lines of a text file
  std::uint64_t trailing = 0;  // bytes after the last whole record
};

struct BoardFiles {
  LayoutVersion version = LayoutVersion::Unknown;
  std::vector<BoardFile> files;  // in the order ShownBefore gives
  // The drive letters without a mapping that the board's names use, each
  // with the first such name, in the order met (upper-case letters).
  std::vector<std::pair<char, std::string>> unmappedDrives;
};

// The order of the tables: the main directory's files first, then each
// directory's, by name.
bool ShownBefore(const std::string& pathA, const std::string& pathB);

BoardFiles ListBoardFiles(const std::string& directory);

// A table of one line per file: name, layout, record size, records, bytes.
std::string FormatBoardFiles(const BoardFiles& board);

// One line per file of either board: name, then record size and records
// before and after ("-" where the file is missing; the size in bytes for
// a file that holds no records), for a board before and after a migration.
std::string FormatBoardFilesChange(const BoardFiles& before, const BoardFiles& after);

}  // namespace xbd::stage
