#include "suite/every_file_board.h"

#include <map>
#include <vector>

namespace xbd::testing {
namespace {

// The data files of the board, each with the names it may be kept under
// besides its own.
const std::map<std::string, std::vector<std::string>> kDataFiles = {
    {"BOARD.XBD", {"BOARD.225"}},
    {"USER.XBD", {"USER.225"}},
    {"MSG/MSG.XBD", {"MSG/MSG.225"}},
    {"MSG/GENERAL.HDR", {"MSG/GENERAL.225"}},
    {"FILES/MAINFILE.XBD", {"FILES/MAINFILE.225"}},
    {"FILES/UPLOADS.XBD", {"FILES/UPLOADS.225"}},
    {"EVENT.XBD", {"EVENT.225"}},
    {"PROTO.XBD", {"PROTO.225"}},
    {"DOORMAIN.XBD", {"DOORMAIN.225"}},
    {"GAMES.XBD", {"GAMES.225"}},
    {"PRIMARY.NDX", {}},
};

// The files a clean run leaves, converted.
const char* const kConvertedFiles[] = {
    "BOARD.XBD",         "USER.XBD",     "MSG.XBD",      "MSG/GENERAL.HDR", "FILES/MAINFILE.XBD",
    "FILES/UPLOADS.XBD", "EVENT.XBD",    "PROTO.XBD",    "DOORMAIN.XBD",    "GAMES.XBD",
    "DOORFILE.XBD",      "DOORSYSM.XBD", "DOORSYSF.XBD",
};

// The bytes of a file of the tree; a missing file reads as no bytes.
Bytes BytesOf(const BoardTree& tree, const std::string& path) {
  auto found = tree.find(path);
  return found == tree.end() ? Bytes{} : found->second;
}

}  // namespace

std::string EveryFileBoardLoss(const BoardTree& original, const BoardTree& cleanAfter, const BoardTree& after,
                               int status, const std::string& screen) {
  for (const auto& [file, kept] : kDataFiles) {
    const Bytes before = BytesOf(original, file);
    bool survives = BytesOf(after, file) == before;
    for (const std::string& name : kept) survives = survives || BytesOf(after, name) == before;
    if (!survives) return file + " is lost";
  }
  if (status != 0) {
    for (const char* told : {"Runtime error ", "must be run from the main XBD directory",
                             "Errors have occurred in the conversion"})
      if (screen.find(told) != std::string::npos) return "";
    return "status " + std::to_string(status) + " without a word of why";
  }
  for (const char* file : kConvertedFiles) {
    if (!cleanAfter.count(file)) return std::string("a clean run leaves no ") + file;
    if (BytesOf(after, file) != BytesOf(cleanAfter, file))
      return std::string(file) + " differs from a clean run's after status 0";
  }
  return "";
}

}  // namespace xbd::testing
