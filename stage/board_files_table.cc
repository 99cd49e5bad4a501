// The tables of xbd-board-files: one board, or a board before and after.
#include <algorithm>
#include <map>
#include <string>

#include "stage/board_files.h"

namespace xbd::stage {
namespace {

// Lays out a board's files as plain text columns, either one board per table or two boards side by
// side. Both tables first measure the name column over their rows, then join cells padded to the
// same widths as the headings, so a width changed in one place must change in the other. Padding
// never cuts: a longer text pushes the rest of its line to the right.
std::string Pad(std::string text, std::size_t width, bool right) {
  if (text.size() < width) text.insert(right ? 0 : text.size(), width - text.size(), ' ');
  return text;
}

std::string RecordSizeText(const BoardFile& f) { return f.recordSize ? std::to_string(f.recordSize) : "-"; }

// Whole records, with the bytes after the last one; lines of a text.
std::string RecordsText(const BoardFile& f) {
  // Tested before the record size: a text file has none and would otherwise show "-".
  if (f.layout == kTextLayout) return std::to_string(f.records) + " lines";
  if (f.recordSize == 0) return "-";
  // 12 whole records and 30 bytes after them give "12 +30b".
  return std::to_string(f.records) + (f.trailing ? " +" + std::to_string(f.trailing) + "b" : "");
}

// The map takes key equality from this order too: paths of which neither comes before the other
// share one row.
struct ByDisplayOrder {
  bool operator()(const std::string& a, const std::string& b) const { return ShownBefore(a, b); }
};

}  // namespace

std::string FormatBoardFiles(const BoardFiles& board) {
  // The starting widths are the lengths of the headings "File" and "Layout".
  std::size_t nameWidth = 4;
  std::size_t layoutWidth = 6;
  for (const BoardFile& f : board.files) {
    nameWidth = std::max(nameWidth, f.path.size());
    layoutWidth = std::max(layoutWidth, f.layout.size());
  }
  std::string out = "Layouts: " + std::string(LayoutVersionName(board.version)) + "\n";
  out += Pad("File", nameWidth, false) + "  " + Pad("Layout", layoutWidth, false) + "  " +
         Pad("Record", 6, true) + "  " + Pad("Records", 12, true) + "  " + Pad("Bytes", 10, true) + "\n";
  for (const BoardFile& f : board.files)
    out += Pad(f.path, nameWidth, false) + "  " + Pad(f.layout.empty() ? "-" : f.layout, layoutWidth, false) +
           "  " + Pad(RecordSizeText(f), 6, true) + "  " + Pad(RecordsText(f), 12, true) + "  " +
           Pad(std::to_string(f.bytes), 10, true) + "\n";
  return out;
}

std::string FormatBoardFilesChange(const BoardFiles& before, const BoardFiles& after) {
  std::map<std::string, std::pair<const BoardFile*, const BoardFile*>, ByDisplayOrder> rows;
  // A new row starts with two null pointers, so a file on one side only leaves the other null.
  for (const BoardFile& f : before.files) rows[f.path].first = &f;
  for (const BoardFile& f : after.files) rows[f.path].second = &f;
  std::size_t nameWidth = 4;
  for (const auto& [path, files] : rows) nameWidth = std::max(nameWidth, path.size());
  // A file that is not a record file shows its size instead.
  auto cells = [](const BoardFile* f) {
    if (f == nullptr) return Pad("-", 6, true) + "  " + Pad("-", 12, true);
    // RecordsText would give "-" here, and the row would look like a missing file.
    const std::string records = f->recordSize == 0 && f->layout != kTextLayout
                                    ? std::to_string(f->bytes) + " bytes"
                                    : RecordsText(*f);
    return Pad(RecordSizeText(*f), 6, true) + "  " + Pad(records, 12, true);
  };
  std::string out = "Layouts: " + std::string(LayoutVersionName(before.version)) + " before, " +
                    LayoutVersionName(after.version) + " after\n";
  // 20 is one board's two cells with their gap, 6 + 2 + 12.
  out += Pad("", nameWidth, false) + "  " + Pad("Before", 20, false) + "    " + "After\n";
  out += Pad("File", nameWidth, false) + "  " + Pad("Record", 6, true) + "  " + Pad("Records", 12, true) +
         "    " + Pad("Record", 6, true) + "  " + Pad("Records", 12, true) + "\n";
  for (const auto& [path, files] : rows)
    out += Pad(path, nameWidth, false) + "  " + cells(files.first) + "    " + cells(files.second) + "\n";
  return out;
}

}  // namespace xbd::stage
