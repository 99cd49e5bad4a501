// A conversion step that converts its file at most once in a run.
//
// Several steps can reach one host file: two areas sharing a header file,
// two sections sharing a transfer section file, a door table named twice
// or by a chain that leads back to itself, or a door entry or section
// naming a main data file such as EVENT.XBD. Converting a file twice would
// take the new records for old ones and keep them over the only old copy,
// so a repeat is passed over: no rename, no conversion, one line saying so.
#pragma once

#include <cstdint>
#include <string>

#include "convert/rename_and_convert.h"

namespace xbd::convert {

// True when a step of this run already set out to convert `file`
// (whether it was there or not), or produced it as a kept ".225" file.
bool HandledThisRun(const ConvertRun& run, const ResolvedName& file);

// Logs an empty line and "<fileName> is converted only once in a run;
// passed over." (not counted: the file was, or is being, converted).
void LogPassedOver(ConvertRun& run, const std::string& fileName);

// RenameAndConvert, unless HandledThisRun(step.fileName): then the step is
// passed over and logged so. True when the step ran.
bool RenameAndConvertOnce(ConvertRun& run, const Step& step);
// The same for a step whose fileName is resolved already.
bool RenameAndConvertOnce(ConvertRun& run, const Step& step, const ResolvedName& file);

}  // namespace xbd::convert
