#include "convert/event_file_conversion.h"

#include <cstring>

#include "convert/event_records.h"
#include "convert/log_message.h"
#include "convert/record_loop.h"

namespace xbd::convert {

void ConvertEventFile(const std::string& fileName, const std::string& oldName) {
  ConvertRecordsOf<EventRecord225, EventRecord226>(
      subject::kEvents, fileName, oldName,
      [](const EventRecord225& old, EventRecord226& event, std::int32_t) {
        std::memcpy(event.EventFields, old.EventFields, sizeof event.EventFields);
      });
}

}  // namespace xbd::convert
