// A record of a converted file beside the record it was made from: each
// value of the new record beside the old value of the same name, the old
// fields that the layout's notes name for a value built from others, and
// the old values that no new field takes.
//
// Each line starts with a mark: "=" the same as the old value, "~" not the
// same (the old value follows), "<" built from the old fields that follow,
// "+" a value with no old field to it, "-" an old value that the new record
// does not carry.
#pragma once

#include <cstdint>
#include <string>

#include "records/field_table.h"

namespace xbd::inspect {

struct RecordPair {
  const Layout* oldLayout;
  const std::uint8_t* oldRecord;  // nullptr when the old file has no such record
  const Layout* newLayout;
  const std::uint8_t* newRecord;  // nullptr when the new file has none
};

// "Record 3" and its lines; with `changedOnly` the "=" lines are left out,
// and a record with nothing else to show is one line saying so.
std::string RecordDiff(const RecordPair& pair, std::uint64_t number, bool changedOnly);

}  // namespace xbd::inspect
