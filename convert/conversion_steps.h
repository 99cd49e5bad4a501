// The conversion steps of CONVERT, in their fixed order.
#pragma once

#include <cstddef>

namespace xbd::convert {

// Primary.ndx, the user-name index, holds records of this size.
inline constexpr std::size_t kPrimaryIndexRecordSize = 343;

// Runs every step once, in order, whatever the outcome of the steps before
// it; each step logs and counts its own failures.
void RunConversionSteps();

}  // namespace xbd::convert
