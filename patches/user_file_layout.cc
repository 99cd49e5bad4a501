/*
 * Judges a user file's layout by its length alone: it counts the bytes, then tries the record
 * sizes in turn, and the first fit decides the answer.
 */
#include "patches/user_file_layout.h"

#include <cstdint>

#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"
#include "layouts/user_record_pre206.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd {
namespace {

// Zero is excluded because it divides evenly by every record size, so an empty file is never
// refused.
bool HoldsRecordsOf(std::int32_t bytes, std::size_t recordSize) {
  return bytes > 0 && bytes % static_cast<std::int32_t>(recordSize) == 0;
}

}  // namespace

std::string OtherUserLayoutRefusal(Disk& disk, std::string_view dosName) {
  RecordFile file(disk);
  // One-byte records: the count is the size.
  if (file.OpenExisting(dosName, 1) != code::kOk) return "";
  std::int32_t bytes = 0;
  Checked(file.Count(bytes));
  Checked(file.Close());
  // A size that fits 936-byte records too is taken for a 2.06 to 2.25 file.
  if (HoldsRecordsOf(bytes, kUserRecord206Size)) return "";
  const std::string name(dosName);
  // For 2757 bytes, 936 leaves a remainder of 885 but 919 goes in three times, so this refusal is
  // returned.
  if (HoldsRecordsOf(bytes, kUserRecordPre206Size))
    return name + " holds 919-byte user records, the layout before version 2.06: run RECAST1 "
                  "first. Nothing was changed.";
  if (HoldsRecordsOf(bytes, kUserRecord226Size))
    return name + " holds 1920-byte user records, the layout of version 2.26, which this program "
                  "does not work on. Nothing was changed.";
  return "";
}

}  // namespace xbd
