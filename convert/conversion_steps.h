// The conversion steps of CONVERT, in their fixed order.
#pragma once

#include "convert/convert_run.h"

namespace xbd::convert {

// Runs every step once, in order, whatever the outcome of the steps before
// it; each step logs and counts its own failures.
void RunConversionSteps(ConvertRun& run);

}  // namespace xbd::convert
