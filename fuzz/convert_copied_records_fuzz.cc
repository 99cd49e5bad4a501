// CONVERT's event and door table records over any old bytes: the old
// record unchanged in front, the bytes that 2.26 adds zero.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "convert/door_file_conversion.h"
#include "convert/event_file_conversion.h"
#include "fuzz/record_checks.h"
#include "layouts/door_records.h"
#include "layouts/event_records.h"

namespace xbd::fuzz {
namespace {

// One check serves both record pairs; Build is the conversion under test, called with the old
// record and the zeroed new one.
template <typename Old, typename New, typename Build>
void CheckCopied(const std::uint8_t* data, std::size_t size, Build build, const char* name) {
  const Old old = RecordFrom<Old>(data, size);
  New converted;
  // With the record zeroed first, a nonzero byte in the added tail can only have been written by
  // the build.
  ZeroRecord(converted);
  build(old, converted);
  const std::uint8_t* bytes = RecordBytes(converted);
  Require(std::memcmp(bytes, RecordBytes(old), sizeof old) == 0, name, "the old record in front");
  // The tail starts right where the comparison above stopped, so together they cover the whole new
  // record.
  for (std::size_t k = sizeof old; k < sizeof converted; ++k)
    Require(bytes[k] == 0, name, "the added bytes = 0");
}

}  // namespace
}  // namespace xbd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbd;
  fuzz::CheckCopied<EventRecord225, EventRecord226>(data, size, convert::BuildEvent, "EventRecord226");
  fuzz::CheckCopied<DoorRecord225, DoorRecord226>(data, size, convert::BuildTableRecord, "DoorRecord226");
  return 0;
}
