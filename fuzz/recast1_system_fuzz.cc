// RECAST1's system record upgrade over any 998 bytes: it either builds a
// clean 2.06 record or stops with code 201, and it stops exactly when an
// old boolean holds a byte other than 0 and 1.
#include <cstddef>
#include <cstdint>

#include "fuzz/record_checks.h"
#include "layouts/system_record_206.h"
#include "layouts/system_record_pre206.h"
#include "recast/system_upgrade.h"
#include "records/failure.h"
#include "records/program_end.h"

namespace xbd::fuzz {
namespace {

constexpr const char* kName = "SystemRecord206 from RECAST1";

// The 2.06 view of bytes 425..498: TextH as string[73].
constexpr std::size_t kTextH206Offset = 425;
constexpr std::size_t kTextH206Capacity = 73;

void CheckUpgraded(const SystemRecord206& r) {
  const std::uint8_t* bytes = RecordBytes(r);
  // RepairByte, RepairFlag and Reserved498 lie inside the 2.06 TextH.
  RequireCleanStringsAndBooleans(kSystemRecord206Layout, bytes,
                                 {"TextH", "RepairByte", "RepairFlag", "Reserved498"});
  Require(IsCleanString(bytes + kTextH206Offset, kTextH206Capacity), kName, "TextH (2.06 view)");
  for (const TwinBlock& block : r.TwinBlocks)
    Require(IsClean(block.TwinTextA) && IsClean(block.TwinTextB), kName, "TwinBlocks texts");
  Require(r.ByteA == 1 && r.ByteB == 1, kName, "ByteA, ByteB = 1");
  Require(r.WordC.get() == 0 && r.WordD.get() == 0, kName, "WordC, WordD = 0");
  Require(AllEqual(r.ByteTable, 0), kName, "ByteTable = 0");
  Require(r.ByteN == 0 && r.ByteO == 0, kName, "ByteN, ByteO = 0");
}

}  // namespace
}  // namespace xbd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbd;
  using namespace xbd::fuzz;
  const SystemRecordPre206 old = RecordFrom<SystemRecordPre206>(data, size);
  const bool badBoolean = HasOutOfRangeBoolean(kSystemRecordPre206Layout, RecordBytes(old));
  try {
    SystemRecord206 upgraded = UpgradeSystemRecord(old);
    Require(!badBoolean, kName, "an old boolean out of range passed");
    CheckUpgraded(upgraded);
  } catch (const ProgramEnd& failure) {
    Require(failure.status == code::kRangeError, kName, "failure other than 201");
    Require(badBoolean, kName, "code 201 without an old boolean out of range");
  }
  return 0;
}
