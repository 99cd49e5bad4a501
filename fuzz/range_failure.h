// The range-checked builders end the program on a value out of range. A
// fuzz target installs this handler instead: the failure report becomes an
// exception that the target catches and judges.
#pragma once

#include "records/failure.h"

namespace xbd::fuzz {

struct RangeFailure {
  int code;
};

inline void ThrowRangeFailure(int code) { throw RangeFailure{code}; }

// Installs the handler once, before the first input.
inline void CatchFailureReports() {
  static const bool installed = (SetFailureHandlerForTesting(ThrowRangeFailure), true);
  (void)installed;
}

}  // namespace xbd::fuzz
