/*
 * Turns record bytes into JSON text by walking a layout's field table. AppendFields goes through
 * the fields and unrolls arrays, AppendValue writes one value, and the two call each other for
 * nested records. Output is appended to one string passed along.
 */
#include "inspect/records_json.h"

#include <cstdio>

#include "records/code_page_437.h"

namespace xbd::inspect {
namespace {

// Declared ahead because AppendValue calls it for nested records, whose field offsets then count
// from the nested record's own start.
void AppendFields(std::span<const FieldInfo> fields, const std::uint8_t* record, std::string& out);

void AppendValue(FieldKind kind, std::span<const FieldInfo> nested, const std::uint8_t* at, std::size_t width,
                 std::string& out) {
  switch (kind) {
    case FieldKind::Record:
      out += '{';
      AppendFields(nested, at, out);
      out += '}';
      return;
    case FieldKind::String:
      // The length byte takes one byte of the width: a field 26 bytes wide holds at most 25
      // characters.
      out += JsonString(StoredText(at, width - 1));
      return;
    case FieldKind::Char:
      out += JsonString(std::string(1, static_cast<char>(at[0])));
      return;
    case FieldKind::Real:
      out += RealText(at);
      return;
    default:
      out += std::to_string(NumberAt(kind, at));
      return;
  }
}

void AppendFields(std::span<const FieldInfo> fields, const std::uint8_t* record, std::string& out) {
  bool first = true;
  for (const FieldInfo& f : fields) {
    if (!first) out += ", ";
    first = false;
    out += JsonString(f.name);
    out += ": ";
    if (f.kind != FieldKind::Array) {
      AppendValue(f.kind, f.nested, record + f.offset, f.width, out);
      continue;
    }
    out += '[';
    // Counts elements by bytes: width 12 with elements of 4 gives k = 0, 1, 2 and stops at 12. The
    // element size must not be zero, or the loop would not end.
    for (std::size_t k = 0; k * f.element < f.width; ++k) {
      if (k) out += ", ";
      AppendValue(f.elementKind, f.nested, record + f.offset + k * f.element, f.element, out);
    }
    out += ']';
  }
}

}  // namespace

std::string JsonString(const std::string& stored) {
  // Converting first is fine for the escaping below: bytes of multi-byte UTF-8 characters are 0x80
  // or more, so none looks like a quote, backslash or control character.
  const std::string text = Cp437ToUtf8(stored);
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string ValueJson(const ShownValue& value, const std::uint8_t* record) {
  std::string out;
  // No nested fields are passed, so this suits single values, not whole records.
  AppendValue(value.kind, {}, record + value.offset, value.width, out);
  return out;
}

std::string RecordJson(const Layout& layout, const std::uint8_t* record, std::uint64_t number) {
  std::string out = "{\"record\": ";
  out += std::to_string(number);
  if (!layout.fields.empty()) out += ", ";
  AppendFields(layout.fields, record, out);
  out += '}';
  return out;
}

}  // namespace xbd::inspect
