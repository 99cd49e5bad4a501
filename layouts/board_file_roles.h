// The layout of each file of a board by its role in the board: what
// xbd-board-files lists and what the summary of a rehearsal names, judged
// once, here, for both.
//
// A file's layout follows from its role, found the way the programs find
// it (the system record's directories, the areas of MSG.XBD, the sections
// of MAINFILE.XBD, the 'd' entries of the door tables, each name resolved
// as for a program run in the main directory, drive letters through
// XBD_DRIVE_C and the like), and from the file's own size where it fits
// the records of one version only: a run cut short leaves files of two
// versions side by side. Where the size fits none or several, the board's
// layout version decides, which the size of BOARD.XBD tells (998 bytes
// before 2.06, 1062 in 2.06 to 2.25, 920 in 2.26), with the ".225" copy
// beside a file that CONVERT has converted. Files kept by the programs
// (.OLD, .225) have the layout of the version before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/board_disk.h"

namespace xbd {

enum class BoardLayoutVersion { Unknown, Pre206, V225, V226 };

BoardLayoutVersion LayoutVersionOfBoard(std::uint64_t boardBytes);
// "pre-2.06", "2.06 to 2.25", "2.26", "unknown".
const char* LayoutVersionName(BoardLayoutVersion version);

// The layouts of the files that hold no records.
inline constexpr char kTextLayout[] = "text";                    // CONVERT.LOG
inline constexpr char kProgramLayout[] = "program file";         // XBD.EXE ...
inline constexpr char kMessageTextLayout[] = "128-byte blocks";  // the areas' .MSG

// The board's program files: the board program, its overlay and its
// utilities, which CONVERT renames out of the way after a successful run
// (XBD.EXE to XBDEXE.225, XBDDSORT.EXE to XBDDSORT.225, ...).
inline constexpr std::string_view kProgramFiles[] = {
    "XBD.EXE",     "XBD.OVR",      "XBDDSORT.EXE", "XBDFSORT.EXE", "XBDHSORT.EXE", "XBDPURGE.EXE",
    "XBDPATH.EXE", "XBDEXPRT.EXE", "XBDIMPRT.EXE", "XBDUSER.EXE",  "XBDFCNT.EXE",  "DOSSHELL.BAT",
};

struct FileRole {
  const char* layout = nullptr;  // a layout's name, or one of the three above
  std::size_t recordSize = 0;    // 0: not a record file
};

// The files to judge, by their paths below the main directory ("/"
// between names), and the role each is given. Only these are kept: a
// rehearsal of a large board judges the files it changed, not the board.
class BoardFileRoles {
 public:
  // Room for this many files to judge.
  void Reserve(std::size_t files) { files_.reserve(files); }
  // A file to judge; the view must outlive the object.
  void Want(std::string_view path) { files_.emplace_back(path, FileRole{}); }

  // Judges the wanted files of the board whose main directory is `root`
  // on `disk`; gives the board's layout version (by BOARD.XBD).
  BoardLayoutVersion Judge(BoardDisk& disk, const std::string& root);

  // The role of a wanted file, nullptr when it has none (a file that is
  // not the board's, or not wanted).
  const FileRole* Find(std::string_view path) const;
  FileRole* Find(std::string_view path);

 private:
  std::vector<std::pair<std::string_view, FileRole>> files_;  // by path, once Judge sorts them
};

}  // namespace xbd
