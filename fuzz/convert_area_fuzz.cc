// CONVERT's message area records over any 272 bytes, any slot and any
// message directory: a converted area and a free slot both keep their
// constants, their flag bits and clean strings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/message_area_conversion.h"
#include "fuzz/name_index.h"
#include "fuzz/record_checks.h"
#include "layouts/message_area_record_206.h"
#include "layouts/message_area_record_226.h"

namespace xbd::fuzz {
namespace {

// Each input goes through BuildArea and then BuildFreeSlot, and Require aborts on the first broken
// promise. Both results land in the same area variable, zeroed before each build, so a byte that a
// builder leaves alone reads as 0 and nothing of the converted area shows up in the free slot.
// CheckCommon holds the rules that both kinds of record share; CheckConverted and CheckFreeSlot
// run it first and add their own.
constexpr const char* kName = "MessageAreaRecord226";

void CheckCommon(const std::string& messageDir, const MessageAreaRecord226& area) {
  RequireCleanStringsAndBooleans(kMessageAreaRecord226Layout, RecordBytes(area));
  Require(AllClean(area.AreaTextLines), kName, "AreaTextLines");
  Require(area.AreaDate == "01/01/80", kName, "AreaDate 01/01/80 until the header pass");
  // A directory of 200 characters must arrive cut to 64, a shorter one whole and an empty one
  // empty.
  Require(area.AreaMessageDir.view() == std::string_view(messageDir).substr(0, 64), kName,
          "AreaMessageDir: the first 64 characters of MessageDir");
  Require(area.Reserved375 == 0 && area.AreaByteF == 0 && AllEqual(area.Reserved377, 0), kName,
          "reserved bytes and AreaByteF = 0");
}

void CheckConverted(const std::string& messageDir, const MessageAreaRecord206& old,
                    const MessageAreaRecord226& area) {
  CheckCommon(messageDir, area);
  Require((area.AreaFlags & 0xE0) == 0, kName, "AreaFlags: bits 5..7 never set");
  // Number 2 must leave both bits clear and 3 must set both (0x18). Comparing each bit with the
  // bool catches a stray bit as well as a missing one.
  const bool high = old.AreaNumber > 2;
  Require(((area.AreaFlags >> 3) & 1) == high && ((area.AreaFlags >> 4) & 1) == high, kName,
          "AreaFlags: bits 3 and 4 set when AreaNumber > 2");
}

void CheckFreeSlot(const std::string& messageDir, int slot, const MessageAreaRecord226& area) {
  CheckCommon(messageDir, area);
  // Slots count from 0 and area numbers from 1, so slot 249 must carry number 250.
  Require(area.AreaNumber == slot + 1 && area.AreaName == "*", kName, "free slot number and name");
  Require(area.AreaWordA.get() == 107 && area.AreaWordB.get() == 107, kName,
          "free slot AreaWordA, AreaWordB = 107");
  Require(area.AreaFlags == 0 && area.AreaUserName.length == 0 && area.AreaFileName.length == 0, kName,
          "free slot flags and names empty");
}

}  // namespace
}  // namespace xbd::fuzz

// The input: the old record, a slot byte, then the message directory.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbd;
  const MessageAreaRecord206 old = fuzz::RecordFrom<MessageAreaRecord206>(data, size);
  // An input no longer than the record gives used == size, so the slot falls back to 0 and the
  // directory to empty without a read past the data.
  const std::size_t used = sizeof old < size ? sizeof old : size;
  const int slot = used < size ? data[used] % 250 : 0;
  const std::string messageDir = used + 1 < size ? std::string(reinterpret_cast<const char*>(data) + used + 1,
                                                               size - used - 1 > 255 ? 255 : size - used - 1)
                                                 : "";
  convert::UserNames names = fuzz::SmallNameIndex();
  MessageAreaRecord226 area;
  ZeroRecord(area);
  convert::BuildArea(names, messageDir, old, area);
  fuzz::CheckConverted(messageDir, old, area);
  ZeroRecord(area);
  convert::BuildFreeSlot(messageDir, slot, area);
  fuzz::CheckFreeSlot(messageDir, slot, area);
  return 0;
}
