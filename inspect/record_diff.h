// A record of a converted file beside the record it was made from: each
// value of the new record beside the old value of the same name, the old
// fields that the layout's notes name for a value built from others, and
// the old values that no new field takes.
//
// Each value has a mark: "=" the same as the old value, "~" not the same
// (the old value follows), "<" built from the old fields that follow, "+"
// a value with no old field to it, "-" an old value that the new record
// does not carry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inspect/field_values.h"
#include "records/field_table.h"

namespace xbd::inspect {

struct RecordPair {
  const Layout* oldLayout;
  const std::uint8_t* oldRecord;  // nullptr when the old file has no such record
  const Layout* newLayout;
  const std::uint8_t* newRecord;  // nullptr when the new file has none
};

// A value to show, by its place among the values of the new record and
// of the old one (-1 for none).
struct PairedValue {
  char mark;
  int now = -1;           // all but "-"
  int old = -1;           // "=", "~" and "-"
  std::vector<int> from;  // "<": the old values it is built from
};

struct RecordComparison {
  std::vector<ShownValue> oldValues;
  std::vector<ShownValue> newValues;
  std::vector<PairedValue> values;  // in the new record's order, then the "-" values
  const char* onlyIn = nullptr;     // "OLD" or "NEW" for a record that one file holds
  // What `changedOnly` left out: "=" values, and "+" values whose bytes
  // are all zero (the spare room and new fields that a conversion clears).
  std::uint64_t sameLeftOut = 0;
  std::uint64_t zerosLeftOut = 0;
};

RecordComparison CompareRecords(const RecordPair& pair, bool changedOnly);

// "Record 3" and its lines; a record with nothing to show after what
// --changed-only left out is one line saying so.
std::string RecordDiff(const RecordComparison& comparison, std::uint64_t number);

// The line that closes a comparison with --changed-only.
std::string LeftOutLine(std::uint64_t sameLeftOut, std::uint64_t zerosLeftOut);

}  // namespace xbd::inspect
