// Range-checked stores for the programs that compile with range checks
// (RECAST1, RECAST2, HASHUSER): a value outside the declared range of its
// destination ends the program with the failure report, code 201.
#pragma once

#include <cstdint>
#include <limits>

#include "records/failure.h"
#include "records/fields.h"
#include "records/source_location.h"

namespace xbd {

// Checks that `value` lies in [low, high] and returns it.
inline std::int64_t InRange(std::int64_t value, std::int64_t low, std::int64_t high,
                            SourceLocation where = SourceLocation::current()) {
  if (value < low || value > high) FailureReport(code::kRangeError, where);
  return value;
}

// The value as the integer type T, when T can hold it.
template <typename T>
T RangeChecked(std::int64_t value, SourceLocation where = SourceLocation::current()) {
  return static_cast<T>(InRange(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), where));
}

// A boolean destination accepts only 0 and 1, also from a boolean source.
inline Boolean CheckedBoolean(std::int64_t value, SourceLocation where = SourceLocation::current()) {
  return Boolean{static_cast<std::uint8_t>(InRange(value, 0, 1, where))};
}

}  // namespace xbd
