// The JSON form of a record's comparison (record_diff.h), for programs
// that check a migration: one object per record, each value with its mark,
// its new value and its old one.
#pragma once

#include <cstdint>
#include <string>

#include "inspect/record_diff.h"

namespace xbd::inspect {

// One line: {"record": 3, "values": [...]}, with "only_in": "OLD" or "NEW"
// before the values of a record that one file holds. A value is an object:
// "mark" and "path", then "offset" and "new" (its offset in the new record
// and its value there), "old_offset" and "old" (the same in the old one);
// each where the mark has it ("=" and "~" both, "+" and "<" the new, "-"
// the old), and for "<" "from", an array of the old values it is built
// from, each with "path", "old_offset" and "old".
std::string RecordDiffJson(const RecordComparison& comparison, const RecordPair& pair, std::uint64_t number);

}  // namespace xbd::inspect
