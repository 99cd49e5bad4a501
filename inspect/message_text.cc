#include "inspect/message_text.h"

#include <cstdio>

#include "inspect/field_values.h"
#include "inspect/records_json.h"
#include "records/dos_path.h"

namespace xbd::inspect {
namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;

std::string_view BlockBytes(const std::uint8_t* block) {
  return {reinterpret_cast<const char*>(block), kMessageBlockSize};
}

// "    22  ": a line's offset in the block, as a record's values show theirs.
std::string Offset(std::size_t offset) {
  char text[32];
  std::snprintf(text, sizeof text, "%6zu  ", offset);
  return text;
}

}  // namespace

bool IsMessageTextName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = DosUpper(slash == std::string_view::npos ? path : path.substr(slash + 1));
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".MSG") == 0;
}

std::string BlockText(const std::uint8_t* block, std::uint64_t number) {
  const std::string_view bytes = BlockBytes(block);
  std::string text = "Block ";
  text += std::to_string(number);
  text += "\n";
  // The zero bytes that end a block (the room after the text) are one
  // line that counts them, not a row of \x00.
  std::size_t textEnd = bytes.size();
  while (textEnd > 0 && bytes[textEnd - 1] == 0) --textEnd;
  if (bytes.size() - textEnd < 2) textEnd = bytes.size();
  for (std::size_t start = 0; start < textEnd;) {
    std::size_t end = start;
    while (end < textEnd && bytes[end] != kCarriageReturn && bytes[end] != kLineFeed) ++end;
    if (end < textEnd && bytes[end] == kCarriageReturn && end + 1 < textEnd && bytes[end + 1] == kLineFeed)
      ++end;
    if (end < textEnd) ++end;  // the line end belongs to its line
    text += Offset(start);
    text += QuotedText(bytes.substr(start, end - start), '"');
    text += "\n";
    start = end;
  }
  if (textEnd < bytes.size()) {
    text += Offset(textEnd);
    text += std::to_string(bytes.size() - textEnd);
    text += " zero bytes\n";
  }
  return text;
}

std::string BlockJson(const std::uint8_t* block, std::uint64_t number) {
  std::string out = "{\"block\": ";
  out += std::to_string(number);
  out += ", \"text\": ";
  out += JsonString(std::string(BlockBytes(block)));
  out += "}";
  return out;
}

}  // namespace xbd::inspect
