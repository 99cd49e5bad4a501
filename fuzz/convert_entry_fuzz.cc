// CONVERT's transfer section entries over any 122 bytes: the third line
// empty, the widened values within a byte, constants and clean strings.
#include <cstddef>
#include <cstdint>

#include "convert/transfer_file_conversion.h"
#include "fuzz/name_index.h"
#include "fuzz/record_checks.h"
#include "layouts/file_entry_record_225.h"
#include "layouts/file_entry_record_226.h"

namespace xbd::fuzz {
namespace {

// Each input becomes an old entry, which BuildEntry turns into a new one that CheckConverted then
// judges by itself, without the old record beside it. The entry is zeroed before the build, so the
// fields required to be 0 hold unless the builder writes something else there.
constexpr const char* kName = "FileEntryRecord226";

void CheckConverted(const FileEntryRecord226& entry) {
  RequireCleanStringsAndBooleans(kFileEntryRecord226Layout, RecordBytes(entry));
  Require(AllClean(entry.EntryLines) && entry.EntryLines[2].length == 0, kName,
          "EntryLines clean, line 3 empty");
  // A byte widened without its sign stays within 255; a value above that means the upper byte was
  // filled, as sign extension of 0x80 would do.
  Require(entry.EntryValueA.get() <= 255 && entry.EntryValueB.get() <= 255, kName,
          "EntryValueA, EntryValueB widened from a byte");
  Require((entry.EntryFlags & 0xF8) == 0, kName, "EntryFlags: bits 3..7 never set");
  Require(entry.EntryByteC == 0 && AllEqual(entry.Reserved193, 0), kName,
          "EntryByteC and reserved bytes = 0");
}

}  // namespace
}  // namespace xbd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbd;
  const FileEntryRecord225 old = fuzz::RecordFrom<FileEntryRecord225>(data, size);
  FileEntryRecord226 entry;
  ZeroRecord(entry);
  convert::UserNames names = fuzz::SmallNameIndex();
  convert::BuildEntry(names, old, entry);
  fuzz::CheckConverted(entry);
  return 0;
}
