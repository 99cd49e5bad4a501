/*
 * Turns a board's file table and stage report into JSON text, joined by hand from strings. The
 * small helpers each render one struct as an object on a single line; BoardJson gathers these
 * lines into vectors, and Lines lays them out below fixed keys. Texts from the board or the report
 * go through JsonText, which asks Utf8SequenceAt what may be copied as it is. No state is kept
 * between calls, and a value that does not apply becomes null, so that its key stays present.
 */
#include "sample/board_files_json.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace xbd::sample {

// The table and the stage are those of the stage library, told here in JSON.
using namespace xbd::stage;
namespace {

// The length of the UTF-8 sequence at `at`, 0 when none starts there
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF
// or cut off by the end).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  // The cast keeps bytes from 0x80 up positive where char is signed. Nothing here checks the
  // index, so `at` must lie within the text.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of codes below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // Has to come before the loop, which reads up to at + length - 1.
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(k) & 0x3Fu);
  }
  // E0 80 AF gives code 0x2F in three bytes, which is overlong; F4 90 80 80 gives 0x110000, past
  // the last code point.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

std::string Escaped(unsigned value) {
  // Six characters and the closing zero fit for values up to 0xFFFF; the callers pass single
  // bytes.
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", value);
  return text;
}

std::string Number(std::uint64_t n) { return std::to_string(n); }

std::string TextList(const std::vector<std::string>& texts) {
  std::string out = "[";
  // A size above 1 means that an item already follows the bracket, since even an empty text adds
  // its two quotes.
  for (const std::string& text : texts) out += (out.size() > 1 ? ", " : "") + JsonText(text);
  return out + "]";
}

std::string FileJson(const BoardFile& f) {
  // The `records` field counts lines in a text file, so it goes out under "lines" there and under
  // "records" only where a record size is set. A program file gets null for both.
  const bool text = f.layout == kTextLayout;
  const bool records = f.recordSize != 0;
  std::string out = "{\"path\": " + JsonText(f.path);
  out += ", \"layout\": " + (f.layout.empty() ? std::string("null") : JsonText(f.layout));
  out += ", \"recordSize\": " + (records ? Number(f.recordSize) : "null");
  out += ", \"records\": " + (records ? Number(f.records) : "null");
  out += ", \"trailingBytes\": " + (records ? Number(f.trailing) : "null");
  out += ", \"lines\": " + (text ? Number(f.records) : "null");
  out += ", \"bytes\": " + Number(f.bytes) + "}";
  return out;
}

std::string CountedJson(const FilesOfKind& files) {
  return "{\"kind\": " + JsonText(files.kind.one) + ", \"layout\": " + JsonText(LayoutEraName(files.era)) +
         ", \"count\": " + Number(files.paths.size()) + ", \"files\": " + TextList(files.paths) + "}";
}

std::string NoteJson(const StageNote& note) {
  std::string out =
      "{\"text\": " + JsonText(note.text) + ", \"details\": " + TextList(note.details) + ", \"counted\": [";
  for (std::size_t k = 0; k < note.counted.size(); ++k) out += (k ? ", " : "") + CountedJson(note.counted[k]);
  return out + "]}";
}

std::string ProgramJson(const ProgramLeft& p) {
  return "{\"program\": " + JsonText(p.program) + ", \"reason\": " + JsonText(p.reason) + "}";
}

// The items of an array (or, with "{}", of an object) one to a line,
// `pad` before each line.
std::string Lines(const std::vector<std::string>& items, const std::string& pad,
                  const char* brackets = "[]") {
  // `brackets` must hold two characters, the opening and the closing one. No items give "[]" on
  // one line; with a pad of 2 blanks the items stand at 4 and the closing bracket at 2.
  std::string out(1, brackets[0]);
  if (!items.empty()) out += "\n";
  for (std::size_t k = 0; k < items.size(); ++k)
    out += pad + "  " + items[k] + (k + 1 < items.size() ? ",\n" : "\n");
  if (!items.empty()) out += pad;
  return out + brackets[1];
}

}  // namespace

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = Utf8SequenceAt(text, at);
    if (length == 0) {
      // Moves on by one byte only, so that the next byte is tried as a start of its own: C0 AF
      // becomes two escapes.
      out += Escaped(byte);
      ++at;
      continue;
    }
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      out += Escaped(byte);
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out + "\"";
}

std::string BoardJson(const std::string& directory, const BoardFiles& board, const StageReport& report,
                      std::size_t indent) {
  // The keys stand two blanks deeper than the closing brace: an indent of 2 puts keys at 4, list
  // items at 6 and the brace at 2.
  const std::string pad(indent + 2, ' ');
  std::vector<std::string> files;
  for (const BoardFile& f : board.files) files.push_back(FileJson(f));
  std::vector<std::string> notes;
  for (const StageNote& note : report.why) notes.push_back(NoteJson(note));
  std::vector<std::string> eras;
  for (const auto& [era, paths] : report.files)
    eras.push_back(JsonText(LayoutEraName(era)) + ": " + TextList(paths));
  std::vector<std::string> left;
  for (const ProgramLeft& p : report.left) left.push_back(ProgramJson(p));
  std::vector<std::string> untold;
  for (const std::string& text : report.untold) untold.push_back(JsonText(text));

  std::string out = "{\n";
  out += pad + "\"directory\": " + JsonText(directory) + ",\n";
  out += pad + "\"layouts\": " + JsonText(LayoutVersionName(board.version)) + ",\n";
  out += pad + "\"files\": " + Lines(files, pad) + ",\n";
  out += pad + "\"stage\": " + JsonText(StageCode(report.stage)) + ",\n";
  out += pad + "\"stageName\": " + JsonText(StageName(report.stage)) + ",\n";
  out += pad + "\"why\": " + Lines(notes, pad) + ",\n";
  out += pad + "\"filesByLayout\": " + Lines(eras, pad, "{}") + ",\n";
  // Without BOARD.XBD nothing tells what is left to run.
  out += pad + "\"left\": " + (report.stage == Stage::Unknown ? "null" : Lines(left, pad)) + ",\n";
  out += pad + "\"untold\": " + Lines(untold, pad) + "\n";
  // No line break at the end, so that the caller can put a comma or another brace after the
  // object.
  return out + std::string(indent, ' ') + "}";
}

}  // namespace xbd::sample
