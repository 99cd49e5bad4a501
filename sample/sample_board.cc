/*
 * Checks a request for a sample board and, if nothing stands against it, writes the board's files
 * one group after another. The checks run from cheap to costly: the options alone, then what the
 * target directory holds, then whether the two section paths lie inside it, which is asked only
 * once the main directory is made. The writers share one BoardDirectory, whose failure state is
 * read after the last of them, and those that depend on the options also share one SampleContext.
 * Every outcome is a string, empty for success.
 */
#include "sample/sample_board.h"

#include <vector>

#include "records/dos_path.h"
#include "records/failure.h"
#include "sample/board_directory.h"
#include "sample/sample_context.h"
#include "sample/sample_messages.h"
#include "sample/sample_program_files.h"
#include "sample/sample_sections.h"
#include "sample/sample_system.h"
#include "sample/sample_tables.h"
#include "sample/sample_users.h"

namespace xbd::sample {
namespace {

std::string OutOfRange(const char* what, int value, int low, int high) {
  if (value >= low && value <= high) return "";
  return std::string(what) + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
         ", not " + std::to_string(value);
}

// A directory as the system record names it: printable characters
// without blanks or wildcards, ending in a backslash, short enough for
// its field, and never climbing with "..", so that it stays inside the
// board's own directory wherever the drive lies.
std::string CheckDirectoryPath(const char* what, const std::string& path, std::size_t longest) {
  if (path.empty()) return std::string(what) + " is empty";
  if (path.size() > longest)
    return std::string(what) + " " + path + " is longer than " + std::to_string(longest) + " characters";
  // Bytes above 127 are refused whether char is signed or not: as negative values they fall under
  // the blank, as positive ones over the tilde.
  for (char c : path)
    if (c <= ' ' || c > '~' || c == '*' || c == '?')
      return std::string(what) + " " + path + " holds a character that a DOS directory name cannot";
  if (path.back() != '\\') return std::string(what) + " " + path + " does not end in a backslash";
  std::size_t start = 0;
  // Both slashes separate names here, so "MSG/..\" is caught as well. "A\B\" gives the parts "A"
  // and "B"; the closing backslash leaves start at the end and adds no empty part.
  while (start < path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") return std::string(what) + " " + path + " climbs with \"..\"";
    // Only a leading separator may leave an empty part, so "\MSG\" passes this loop while "A\\B\"
    // does not.
    if (part.empty() && start > 0) return std::string(what) + " " + path + " holds an empty name";
    start = end + 1;
  }
  return "";
}

}  // namespace

std::string CheckOptions(const SampleBoardOptions& options) {
  // The whole list is built before the loop starts, so each check runs, but only the first problem
  // in this order is reported.
  for (const std::string& problem : {
           OutOfRange("the number of users", options.users, 1, kMaxUsers),
           OutOfRange("the number of areas", options.areas, 0, kMaxAreas),
           OutOfRange("the number of messages", options.messages, 0, kMaxMessages),
           OutOfRange("the number of sections", options.sections, 0, kMaxSections),
           CheckDirectoryPath("the message path", options.messagePath, kMaxMessagePath),
           CheckDirectoryPath("the file path", options.fileSectionPath, kMaxFileSectionPath),
       })
    if (!problem.empty()) return problem;
  return "";
}

bool HoldsBoard(BoardDisk& disk, const std::string& directory) {
  std::vector<std::string> names;
  Ignored(disk.host().List(directory, &names));  // a directory that cannot be read holds none
  for (const std::string& name : names) {
    const std::string upper = DosUpper(name);
    if (upper == "BOARD.XBD" || upper == "USER.XBD") return true;
  }
  return false;
}

std::string WriteSampleBoard(const std::string& directory, const SampleBoardOptions& options) {
  if (std::string problem = CheckOptions(options); !problem.empty()) return problem;
  BoardDirectory board(directory);
  BoardDisk& disk = board.disk();
  const EntryKind kind = disk.host().Look(directory).kind;
  if (kind != EntryKind::Missing && kind != EntryKind::Directory) return directory + " is not a directory";
  if (HoldsBoard(disk, directory))
    return directory + " already holds a board (BOARD.XBD or USER.XBD); nothing was written";

  // Taken before the directory is made, since afterwards a new directory and an old one look
  // alike.
  const bool existed = kind != EntryKind::Missing;
  board.MakeMainDirectory();
  if (board.failed()) return board.error();
  for (const std::string& path : {options.messagePath, options.fileSectionPath}) {
    if (std::string problem = board.CheckInside(path); !problem.empty()) {
      // Takes back only a directory that this call made; one that was there before stays.
      if (!existed) Ignored(disk.host().RemoveDirectory(directory));
      return problem + "; nothing was written";
    }
  }
  const SampleContext context(options);
  WriteSystemFile(board, context);
  WriteUserFiles(board, context);
  WriteMessageAreas(board, context);
  WriteFileSections(board, context);
  WriteEventFile(board, context);
  WriteProtocolFile(board);
  WriteDoorTables(board, context);
  WriteProgramFiles(board);
  // From here on files may already be on the disk and are left there, so the message says that the
  // board is incomplete.
  if (board.failed()) return board.error() + " (the board in " + directory + " is incomplete)";
  return "";
}

}  // namespace xbd::sample
