// CONVERT's message header records over any 103 bytes: the flag byte
// holds bit 1 and at most the status bit, the added bytes are zero, every
// string is clean, and the area date never outgrows its string[8].
#include <bit>
#include <cstddef>
#include <cstdint>

#include "convert/header_file_conversion.h"
#include "fuzz/name_index.h"
#include "fuzz/record_checks.h"
#include "layouts/message_header_225.h"
#include "layouts/message_header_226.h"

namespace xbd::fuzz {
namespace {

constexpr const char* kName = "MessageHeader226";

Byte StatusBit(char status) {
  switch (status) {
    case 'D':
      return 0x01;
    case 'R':
      return 0x04;
    case 'P':
      return 0x08;
    default:
      return 0;
  }
}

void CheckConverted(const MessageHeader225& old, const MessageHeader226& header) {
  RequireCleanStringsAndBooleans(kMessageHeader226Layout, RecordBytes(header));
  Require(header.HeaderFlags == (0x02 | StatusBit(old.HeaderStatus)), kName,
          "HeaderFlags: bit 1 and the status bit");
  Require(AllEqual(header.HeaderExtraA, 0) && AllEqual(header.HeaderExtraB, 0), kName,
          "HeaderExtraA, HeaderExtraB = 0");
  Require(convert::AreaDateFrom(old.MessageDate).size() <= 8, kName, "area date of 8 characters");
}

}  // namespace
}  // namespace xbd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbd;
  const MessageHeader225 old = fuzz::RecordFrom<MessageHeader225>(data, size);
  MessageHeader226 header;
  ZeroRecord(header);
  convert::UserNames names = fuzz::SmallNameIndex();
  convert::BuildHeader(names, old, header);
  fuzz::CheckConverted(old, header);
  return 0;
}
