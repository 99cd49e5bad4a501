// What a data file is to the board, told by its layout: "message header
// file" for MessageHeader225 and MessageHeader226 alike. The stage report
// counts the files of a board cut short by these kinds, so that the files
// a run left behind read as "248 message header files" rather than a list
// of 248 names.
#pragma once

#include <optional>
#include <string_view>

namespace xbd::stage {

struct FileKind {
  const char* one;   // "message header file"
  const char* many;  // "message header files"
  int order;         // CONVERT's order of steps; the message texts last
};

// The kind of the files of this layout ("UserRecord206", "128-byte
// blocks"); none for a layout that is no data file's (program files,
// CONVERT.LOG, the user-name index).
std::optional<FileKind> KindOfLayout(std::string_view layoutName);

}  // namespace xbd::stage
