// Every file of a board's directory tree with its record size and record
// count: what the demo shows before and after a migration, and what the
// tests compare against the layouts.
//
// A file's layout follows from its role in the board, found the way the
// programs find it (the system record's directories, the areas of
// MSG.XBD, the sections of MAINFILE.XBD, the 'd' entries of the door
// tables, each name resolved as for a program run in the main directory,
// drive letters through XBD_DRIVE_C and the like), and from the file's
// own size where it fits the records of one version only: a run cut short
// leaves files of two versions side by side. Where the size fits none or
// several, the board's layout version decides, which the size of
// BOARD.XBD tells (998 bytes before 2.06, 1062 in 2.06 to 2.25, 920 in
// 2.26), with the ".225" copy beside a file that CONVERT has converted.
// Files kept by the programs (.OLD, .225) have the layout of the version
// before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace xbd::sample {

enum class LayoutVersion { Unknown, Pre206, V225, V226 };

// The layouts of the files that hold no records.
inline constexpr char kTextLayout[] = "text";             // CONVERT.LOG
inline constexpr char kProgramLayout[] = "program file";  // XBD.EXE ...
inline constexpr char kMessageTextLayout[] = "128-byte blocks";  // the areas' .MSG

LayoutVersion LayoutVersionOfBoard(std::uint64_t boardBytes);
const char* LayoutVersionName(LayoutVersion version);

struct BoardFile {
  std::string path;           // below the main directory, "/" between names
  std::string layout;         // "UserRecord206", "text", "program file"; empty when unknown
  std::size_t recordSize = 0; // 0: not a record file
  std::uint64_t bytes = 0;
  std::uint64_t records = 0;  // whole records; lines of a text file
  std::uint64_t trailing = 0; // bytes after the last whole record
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

}  // namespace xbd::sample
