#include "sample/sample_board.h"

#include <filesystem>
#include <system_error>

#include "records/dos_path.h"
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

}  // namespace

std::string CheckOptions(const SampleBoardOptions& options) {
  for (const std::string& problem : {
           OutOfRange("the number of users", options.users, 1, kMaxUsers),
           OutOfRange("the number of areas", options.areas, 0, kMaxAreas),
           OutOfRange("the number of messages", options.messages, 0, kMaxMessages),
           OutOfRange("the number of sections", options.sections, 0, kMaxSections),
       })
    if (!problem.empty()) return problem;
  return "";
}

bool HoldsBoard(const std::string& directory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string name = DosUpper(entry.path().filename().string());
    if (name == "BOARD.XBD" || name == "USER.XBD") return true;
  }
  return false;
}

std::string WriteSampleBoard(const std::string& directory, const SampleBoardOptions& options) {
  if (std::string problem = CheckOptions(options); !problem.empty()) return problem;
  std::error_code error;
  if (std::filesystem::exists(directory, error) && !std::filesystem::is_directory(directory, error))
    return directory + " is not a directory";
  if (HoldsBoard(directory))
    return directory + " already holds a board (BOARD.XBD or USER.XBD); nothing was written";

  BoardDirectory board(directory);
  board.MakeDirectory("");
  if (board.failed()) return board.error();
  const SampleContext context(options);
  WriteSystemFile(board, context);
  WriteUserFiles(board, context);
  WriteMessageAreas(board, context);
  WriteFileSections(board, context);
  WriteEventFile(board, context);
  WriteProtocolFile(board);
  WriteDoorTables(board, context);
  WriteProgramFiles(board);
  if (board.failed()) return board.error() + " (the board in " + directory + " is incomplete)";
  return "";
}

}  // namespace xbd::sample
