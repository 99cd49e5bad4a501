/*
 * Tells the era of a system or user file by which record size divides its length, and words a
 * refusal when that era is not the expected one. WrongStageRefusal leads the way: it measures the
 * file, picks the era, looks up the remedy and builds the line. An empty string from it means that
 * the program may go on.
 */
#include "layouts/stage_by_size.h"

#include "records/failure.h"
#include "records/record_file.h"

namespace xbd {
namespace {

// The test for a positive size turns away both an empty file and the -1 of an unknown size.
// recordSize must not be 0, which is what RecordSizeIn gives for Any.
bool HoldsRecordsOf(std::int64_t bytes, std::size_t recordSize) {
  return bytes > 0 && bytes % static_cast<std::int64_t>(recordSize) == 0;
}

const char* RemedyFor(const StageRemedies& remedies, LayoutEra era) {
  switch (era) {
    case LayoutEra::Pre206:
      return remedies.pre206;
    case LayoutEra::V206To225:
      return remedies.v206To225;
    case LayoutEra::V226:
      return remedies.v226;
    case LayoutEra::Any:
      break;
  }
  return nullptr;
}

std::string LayoutPhrase(LayoutEra era) {
  switch (era) {
    case LayoutEra::Pre206:
      return "the layout before version 2.06";
    case LayoutEra::V206To225:
      return "the layout of versions 2.06 to 2.25";
    case LayoutEra::V226:
      return "the layout of version 2.26";
    case LayoutEra::Any:
      break;
  }
  return "a layout of no version";
}

}  // namespace

std::size_t RecordSizeIn(const EraRecordSizes& sizes, LayoutEra era) {
  switch (era) {
    case LayoutEra::Pre206:
      return sizes.pre206;
    case LayoutEra::V206To225:
      return sizes.v206To225;
    case LayoutEra::V226:
      return sizes.v226;
    case LayoutEra::Any:
      break;
  }
  return 0;
}

// The expected era is tried first because a length can fit several. With record sizes of 100, 150
// and 200, a file of 600 bytes is V226 if that is expected, but Pre206 if Any is.
LayoutEra EraBySize(const EraRecordSizes& sizes, std::int64_t bytes, LayoutEra expected) {
  if (expected != LayoutEra::Any && HoldsRecordsOf(bytes, RecordSizeIn(sizes, expected))) return expected;
  for (LayoutEra era : {LayoutEra::Pre206, LayoutEra::V206To225, LayoutEra::V226})
    if (era != expected && HoldsRecordsOf(bytes, RecordSizeIn(sizes, era))) return era;
  return LayoutEra::Any;
}

std::int64_t FileBytes(BoardDisk& disk, std::string_view dosName) {
  RecordFile file(disk);
  // With 1-byte records, the record count is the size in bytes.
  if (file.OpenExisting(dosName, 1, RecordFile::Access::ReadOnly) != code::kOk) return -1;
  std::int32_t bytes = 0;
  Checked(file.Count(bytes));
  Checked(file.Close());
  return bytes;
}

// The remedy is joined on without a space or full stop, so it has to bring its own opening
// punctuation and end its sentence.
std::string WrongLayoutLine(std::string_view dosName, const EraRecordSizes& sizes, LayoutEra era,
                            std::string_view remedy) {
  return std::string(dosName) + " holds " + std::to_string(RecordSizeIn(sizes, era)) + "-byte " +
         sizes.recordKind + " records, " + LayoutPhrase(era) + std::string(remedy) + " Nothing was changed.";
}

std::string WrongStageRefusal(BoardDisk& disk, std::string_view dosName, const EraRecordSizes& sizes,
                              LayoutEra expected, const StageRemedies& remedies) {
  const std::int64_t bytes = FileBytes(disk, dosName);
  const LayoutEra era = EraBySize(sizes, bytes, expected);
  if (era == expected) return "";
  const char* remedy = RemedyFor(remedies, era);
  // Any has no remedy, so a file of unknown size or with a partial record passes here without a
  // refusal.
  if (remedy == nullptr) return "";
  return WrongLayoutLine(dosName, sizes, era, remedy);
}

}  // namespace xbd
