/*
 * ShowRecord turns a record's bytes into a flat list of shown values, in the order of the layout's
 * fields. ShowFields walks a field table, ShowElement handles one value, and the two call each
 * other to descend into nested records, with path and offset growing on the way. Each leaf is put
 * into words by ScalarValue or FlagByteValue and appended to the one vector passed down. Bytes
 * that don't fit their type are shown as they are, not refused: an overlong length byte or a
 * boolean of 7 still gives a line.
 */
#include "inspect/field_values.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "layouts/layout_catalog.h"
#include "records/code_page_437.h"
#include "records/real48.h"

namespace xbd::inspect {
namespace {

bool Names(std::span<const char* const> names, const FieldInfo& field) {
  for (const char* name : names)
    if (std::string_view(name) == field.name) return true;
  return false;
}

// A little-endian number of the records library's field types, read from
// bytes that need not be aligned.
template <typename Number>
std::int64_t Stored(const std::uint8_t* at) {
  Number number;
  // Copying the bytes into a local object avoids reading through a pointer that may be misaligned
  // for the type.
  std::memcpy(&number, at, sizeof number);
  return number.get();
}

std::string Hex(std::uint8_t byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string StringValue(const std::uint8_t* at, std::size_t capacity) {
  // The length is kept as stored, while StoredText cuts the text to the capacity. Length 200 in a
  // string of capacity 30 thus shows 30 characters and a note that names both numbers.
  const std::size_t length = at[0];
  std::string text = QuotedText(StoredText(at, capacity), '"');
  if (length > capacity) {
    text += " (length byte ";
    text += std::to_string(length);
    text += ", over the capacity of ";
    text += std::to_string(capacity);
    text += ")";
  } else {
    text += " (length ";
    text += std::to_string(length);
    text += ")";
  }
  bool tail = false;
  // For an overlong length this loop doesn't run at all, so only a string within its capacity can
  // show a tail. With capacity 8 and length 3, bytes 4..8 are looked at, and if one isn't 0, all
  // five are printed.
  for (std::size_t k = length + 1; k <= capacity; ++k) tail = tail || at[k] != 0;
  if (tail) {
    text += ", beyond:";
    for (std::size_t k = length + 1; k <= capacity; ++k) {
      text += ' ';
      text += Hex(at[k]);
    }
  }
  return text;
}

std::string FlagByteValue(std::uint8_t byte) {
  std::string text = std::to_string(byte);
  text += " = bits 7..0 ";
  // Byte 5 comes out as "5 = bits 7..0 00000101 (set: 0 2)": the pattern runs from the highest bit
  // down, the list from the lowest up.
  for (int bit = 7; bit >= 0; --bit) text += (byte >> bit & 1) ? '1' : '0';
  std::string set;
  for (int bit = 0; bit < 8; ++bit)
    if (byte >> bit & 1) {
      set += ' ';
      set += std::to_string(bit);
    }
  if (set.empty()) return text + " (none set)";
  text += " (set:";
  text += set;
  return text + ")";
}

// " (byte 7)": the raw byte beside what it stands for.
std::string ByteNote(std::uint8_t byte) {
  std::string note = " (byte ";
  note += std::to_string(byte);
  return note + ")";
}

std::string ScalarValue(FieldKind kind, const std::uint8_t* at, std::size_t width) {
  switch (kind) {
    case FieldKind::Boolean:
      return std::string(at[0] != 0 ? "true" : "false") + ByteNote(at[0]);
    case FieldKind::Char:
      return QuotedText(std::string_view(reinterpret_cast<const char*>(at), 1), '\'') + ByteNote(at[0]);
    case FieldKind::Real:
      return RealText(at);
    case FieldKind::String:
      return StringValue(at, width - 1);
    default:
      return std::to_string(NumberAt(kind, at));
  }
}

// Declared ahead because ShowElement and ShowFields call each other.
void ShowFields(const LayoutNotes& notes, std::span<const FieldInfo> fields, const std::uint8_t* record,
                std::size_t base, const std::string& prefix, const char* topField,
                std::vector<ShownValue>& out);

std::string ElementPath(const std::string& path, int index) {
  std::string element = path;
  element += '[';
  element += std::to_string(index);
  return element + "]";
}

void ShowElement(FieldKind kind, std::span<const FieldInfo> nested, const std::uint8_t* record,
                 std::size_t offset, std::size_t width, const std::string& path, const char* field,
                 std::vector<ShownValue>& out) {
  if (kind == FieldKind::Record) {
    // The notes name fields of the record itself, none of a nested one.
    ShowFields(LayoutNotes{}, nested, record, offset, path + ".", field, out);
    return;
  }
  out.push_back({path, field, offset, ScalarValue(kind, record + offset, width), kind, width});
}

void ShowFields(const LayoutNotes& notes, std::span<const FieldInfo> fields, const std::uint8_t* record,
                std::size_t base, const std::string& prefix, const char* topField,
                std::vector<ShownValue>& out) {
  for (const FieldInfo& f : fields) {
    const std::string path = prefix + f.name;
    // Only the outermost call has a null topField. Below it the top-level name is handed on
    // unchanged, so a value deep in a nested record still tells which field of the layout it
    // belongs to.
    const char* field = topField ? topField : f.name;
    const std::size_t offset = base + f.offset;
    if (f.kind == FieldKind::Array) {
      const int first = Names(notes.countedFromZero, f) ? 0 : 1;
      // The element count comes from the widths: a width of 12 with elements of 4 gives k = 0, 1,
      // 2, shown as 1..3 or, for a table counted from zero, 0..2. The element width must not be 0,
      // or k * f.element would never reach f.width.
      for (std::size_t k = 0; k * f.element < f.width; ++k)
        ShowElement(f.elementKind, f.nested, record, offset + k * f.element, f.element,
                    ElementPath(path, first + static_cast<int>(k)), field, out);
    } else if (f.kind == FieldKind::Byte && Names(notes.flagBytes, f)) {
      out.push_back({path, field, offset, FlagByteValue(record[offset]), FieldKind::Byte, 1});
    } else {
      ShowElement(f.kind, f.nested, record, offset, f.width, path, field, out);
    }
  }
}

}  // namespace

// ShortInt needs the cast to keep its sign: 0xFF is -1 there, but 255 by the default branch, which
// reads a single unsigned byte.
std::int64_t NumberAt(FieldKind kind, const std::uint8_t* at) {
  switch (kind) {
    case FieldKind::ShortInt:
      return static_cast<std::int8_t>(at[0]);
    case FieldKind::Integer:
      return Stored<Integer>(at);
    case FieldKind::Word:
      return Stored<Word>(at);
    case FieldKind::LongInt:
      return Stored<LongInt>(at);
    default:
      return at[0];
  }
}

std::string StoredText(const std::uint8_t* at, std::size_t capacity) {
  // The length byte is clamped so that a corrupt one can't make the copy run into the next field.
  const std::size_t length = at[0] > capacity ? capacity : at[0];
  return std::string(reinterpret_cast<const char*>(at + 1), length);
}

std::string RealText(const std::uint8_t* at) {
  Real raw;
  std::memcpy(raw.bytes, at, sizeof raw.bytes);
  // Every Real is exactly a double, and the shortest form that reads back
  // to that double reads back to the Real.
  char text[32];
  // to_chars writes no terminating zero, so the returned end pointer is what bounds the text. The
  // shortest form of a double takes at most 24 characters, which fits in 32.
  const auto end = std::to_chars(text, text + sizeof text, Real48::FromReal(raw).ToDouble()).ptr;
  return std::string(text, end);
}

// Ordinary characters gather in plain and are converted in runs; flush must empty it before an
// escape is written, or the escape would come out ahead of the text before it. In double quotes,
// the bytes 41 0D 22 become A, \x0D and \".
std::string QuotedText(std::string_view stored, char quote) {
  std::string plain;
  std::string out(1, quote);
  auto flush = [&] {
    out += Cp437ToUtf8(plain);
    plain.clear();
  };
  for (char c : stored) {
    // Without the cast, a signed char of 0x80 or above would be negative, pass the test for < 0x20
    // and be escaped instead of converted.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      flush();
      out += "\\x";
      out += Hex(byte);
    } else if (c == quote) {
      flush();
      out += '\\';
      out += c;
    } else {
      plain += c;
    }
  }
  flush();
  out += quote;
  return out;
}

std::vector<ShownValue> ShowRecord(const Layout& layout, const std::uint8_t* record) {
  std::vector<ShownValue> out;
  ShowFields(NotesOf(layout), layout.fields, record, 0, "", nullptr, out);
  return out;
}

}  // namespace xbd::inspect
