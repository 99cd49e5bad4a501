#include "convert/record_loop.h"

#include <algorithm>
#include <vector>

#include "convert/log_message.h"
#include "records/console.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

// Record numbers and counts are 16-bit: a file with more records cannot be
// a board file, and converting only part of it would lose the rest.
constexpr std::int32_t kMostRecords = 32767;

// Stops the loop after a failed operation: both files closed, the failure
// logged under the converter's subject (and counted).
LoopOutcome Stop(const LoopSpec& spec, RecordFile& oldFile, RecordFile& newFile,
                 bool counterShown, LoopOutcome outcome) {
  if (oldFile.IsOpen()) Ignored(oldFile.Close());
  if (newFile.IsOpen()) Ignored(newFile.Close());
  if (counterShown) WriteLine();  // the message starts on a line of its own
  bool oldSide = outcome == LoopOutcome::OpenFailed || outcome == LoopOutcome::ReadFailed;
  LogMessage(spec.subject, oldSide ? kind::kCannotOpenOld : kind::kCannotCreateNew);
  return outcome;
}

}  // namespace

LoopOutcome ConvertRecords(const LoopSpec& spec, const BuildRecord& build) {
  RecordFile oldFile;
  RecordFile newFile;
  // The converter only reads the old file, so a read-only one will do.
  if (oldFile.OpenExisting(spec.oldName, spec.oldSize, RecordFile::Access::ReadOnly) != code::kOk)
    return Stop(spec, oldFile, newFile, false, LoopOutcome::OpenFailed);
  std::int32_t count = 0;
  if (oldFile.Count(count) != code::kOk)
    return Stop(spec, oldFile, newFile, false, LoopOutcome::ReadFailed);
  if (count > kMostRecords) return Stop(spec, oldFile, newFile, false, LoopOutcome::OpenFailed);
  if (newFile.Create(spec.fileName, spec.newSize) != code::kOk)
    return Stop(spec, oldFile, newFile, false, LoopOutcome::CreateFailed);

  std::vector<std::uint8_t> oldRecord(spec.oldSize);
  std::vector<std::uint8_t> newRecord(spec.newSize);
  for (std::int32_t i = 0; i < count; ++i) {
    WriteProgress(i + 1);
    if (oldFile.Seek(i) != code::kOk || oldFile.Read(oldRecord.data()) != code::kOk)
      return Stop(spec, oldFile, newFile, true, LoopOutcome::ReadFailed);
    std::fill(newRecord.begin(), newRecord.end(), 0);
    build(oldRecord.data(), newRecord.data(), i);
    std::int32_t end = 0;
    if (newFile.Count(end) != code::kOk || newFile.Seek(end) != code::kOk ||
        newFile.Write(newRecord.data()) != code::kOk)
      return Stop(spec, oldFile, newFile, true, LoopOutcome::WriteFailed);
  }
  Ignored(oldFile.Close());
  // The close is where a full disk may show last; a new file that is not
  // whole on disk is no success.
  if (newFile.Close() != code::kOk)
    return Stop(spec, oldFile, newFile, count > 0, LoopOutcome::WriteFailed);
  if (spec.logSuccess) LogMessage(spec.subject, kind::kSuccess);
  return LoopOutcome::Converted;
}

}  // namespace xbd::convert
