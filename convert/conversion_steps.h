// The conversion steps of CONVERT, in their fixed order.
#pragma once

namespace xbd::convert {

// Runs every step once, in order, whatever the outcome of the steps before
// it; each step logs and counts its own failures.
void RunConversionSteps();

}  // namespace xbd::convert
