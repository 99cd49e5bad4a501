/*
 * Gives every event record its 2.26 length: the old bytes are copied to the front and nothing else
 * in the new record is touched.
 */
#include "convert/event_file_conversion.h"

#include <cstring>

#include "convert/log_message.h"
#include "convert/record_loop.h"
#include "layouts/event_records.h"

namespace xbd::convert {

void BuildEvent(const EventRecord225& old, EventRecord226& event) {
  // The count is the new field's size, so the old field must be at least as long.
  std::memcpy(event.EventFields, old.EventFields, sizeof event.EventFields);
}

void ConvertEventFile(ConvertRun& run, const std::string& fileName, const std::string& oldName) {
  ConvertRecordsOf<EventRecord225, EventRecord226>(
      run, LogSubject::kEvents, fileName, oldName,
      [](const EventRecord225& old, EventRecord226& event, std::int32_t) { BuildEvent(old, event); });
}

}  // namespace xbd::convert
