// The event step's record converter: EVENT.XBD from 133-byte to 160-byte
// records, each old record followed by the zero bytes that 2.26 adds.
#pragma once

#include <string>

#include "convert/convert_run.h"
#include "layouts/event_records.h"

namespace xbd::convert {

// The new record of one event, into `event`, which arrives zeroed: the
// old bytes, unchanged, in front of the bytes that 2.26 adds.
void BuildEvent(const EventRecord225& old, EventRecord226& event);

void ConvertEventFile(ConvertRun& run, const std::string& fileName, const std::string& oldName);

}  // namespace xbd::convert
