/*
 * Finds the wording and the place in CONVERT's order for a layout by comparing the start of its
 * name with a fixed table.
 */
#include "stage/board_file_kinds.h"

#include "stage/board_files.h"

namespace xbd::stage {
namespace {

// A layout's name less its version ("MessageHeader" of MessageHeader225),
// in the order in which CONVERT converts the files.
struct NamedKind {
  std::string_view layoutStem;
  const char* one;
  const char* many;
};

// A row's position is the order that KindOfLayout returns, so moving a row changes the result.
constexpr NamedKind kKinds[] = {
    {"SystemRecord", "system record file", "system record files"},
    {"UserRecord", "user file", "user files"},
    {"MessageAreaRecord", "message area file", "message area files"},
    {"MessageHeader", "message header file", "message header files"},
    {"FileSectionRecord", "file section list", "file section lists"},
    {"FileEntryRecord", "transfer section file", "transfer section files"},
    {"EventRecord", "event file", "event files"},
    {"ProtocolRecord", "protocol file", "protocol files"},
    {"DoorRecord", "door table", "door tables"},
    {kMessageTextLayout, "message text file", "message text files"},
};

}  // namespace

std::optional<FileKind> KindOfLayout(std::string_view layoutName) {
  int order = 0;
  // The first matching stem wins. "MessageHeader225" passes three rows and gets order 3; a name
  // that matches no row gets no kind.
  for (const NamedKind& kind : kKinds) {
    if (layoutName.starts_with(kind.layoutStem)) return FileKind{kind.one, kind.many, order};
    ++order;
  }
  return std::nullopt;
}

}  // namespace xbd::stage
