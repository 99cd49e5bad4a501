// CONVERT's system record conversion over any 1062 bytes: the 2.26
// record's constant fields hold their constants and every string is clean,
// whatever the old record holds (CONVERT checks no range).
#include <cstddef>
#include <cstdint>

#include "convert/convert_system_file.h"
#include "fuzz/record_checks.h"
#include "layouts/system_record_206.h"
#include "layouts/system_record_226.h"

namespace xbd::fuzz {
namespace {

constexpr const char* kName = "SystemRecord226";

// The wanted bit is shifted down to position 0 before masking: for 0x18 and bit 3 the shift gives
// 0x03, whose lowest bit makes the answer true.
bool HasBit(Byte flags, int bit) { return (flags >> bit) & 1; }

void CheckConverted(const SystemRecord226& r) {
  RequireCleanStringsAndBooleans(kSystemRecord226Layout, RecordBytes(r));
  // RequireCleanStringsAndBooleans judges only top-level string and boolean fields and does not
  // descend into arrays or nested records, so the texts inside the blocks are checked here.
  for (const TwinBlock& block : r.TwinBlocks)
    Require(IsClean(block.TwinTextA) && IsClean(block.TwinTextB), kName, "TwinBlocks texts");
  Require(r.ByteA == 1 && r.ByteB == 1, kName, "ByteA, ByteB = 1");
  Require(r.CodeA == 1 || r.CodeA == 2, kName, "CodeA is 1 or 2");
  // The inverted mask removes the permitted bits, so anything left is a stray one: 0x03 passes,
  // while 0x05 leaves 0x04 and aborts.
  Require((r.BitsA & ~0x03) == 0, kName, "BitsA: bits 0 and 1 only");
  Require((r.BitsB & ~0x0F) == 0, kName, "BitsB: bits 0..3 only");
  // Only 0x18 to 0x1F pass: 0x08 lacks bit 4, and 0x38 carries bit 5.
  Require(HasBit(r.BitsC, 3) && HasBit(r.BitsC, 4) && (r.BitsC & ~0x1F) == 0, kName,
          "BitsC: bits 3 and 4 set, nothing above");
  Require((r.BitsD & ~0x1F) == 0, kName, "BitsD: bits 0..4 only");
  Require(HasBit(r.BitsE, 1) && (r.BitsE & ~0x1F) == 0, kName, "BitsE: bit 1 set, nothing above");
  Require((r.BitsF & ~0x0F) == 0, kName, "BitsF: bits 0..3 only");
  Require(r.TextW.length == 0 && r.TextX.length == 0 && r.TextY.length == 0, kName,
          "TextW, TextX, TextY empty");
  Require(r.ByteP == 0 && r.ByteQ == 0 && r.ByteR == 0, kName, "ByteP, ByteQ, ByteR = 0");
  Require(r.ByteS == 255 && r.ByteT == 255, kName, "ByteS, ByteT = 255");
  Require(AllEqual(r.FillTable, 255), kName, "FillTable = 255");
  Require(AllEqual(r.ZeroTable, 0), kName, "ZeroTable = 0");
}

}  // namespace
}  // namespace xbd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbd;
  // No size test is needed, since RecordFrom zero-fills what a short input leaves and ignores
  // bytes beyond the record.
  const SystemRecord206 old = fuzz::RecordFrom<SystemRecord206>(data, size);
  SystemRecord226 converted;
  ZeroRecord(converted);  // as the record loop hands it over
  convert::BuildSystemRecord(old, converted);
  fuzz::CheckConverted(converted);
  return 0;
}
