/*
 * Lays out a record as text, one line per value that ShowRecord yields.
 */
#include "inspect/record_text.h"

#include <cstdio>

namespace xbd::inspect {

std::string ValueLine(const ShownValue& value) {
  char start[64];
  // Right-aligned in six columns; RecordDiff overwrites the first one with its mark.
  std::snprintf(start, sizeof start, "%6zu  ", value.offset);
  std::string line = start;
  line += value.path;
  // Pads paths to 24 columns; a longer path still gets one space.
  line.append(value.path.size() < 24 ? 24 - value.path.size() : 1, ' ');
  line += value.text;
  return line + "\n";
}

std::string RecordText(const Layout& layout, const std::uint8_t* record, std::uint64_t number) {
  std::string text = "Record ";
  text += std::to_string(number);
  text += "\n";
  for (const ShownValue& value : ShowRecord(layout, record)) text += ValueLine(value);
  return text;
}

}  // namespace xbd::inspect
