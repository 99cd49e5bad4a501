// The loop that every record converter shares: open the old file, create
// the new one, convert record by record with the progress counter, close
// both, log the outcome under the converter's subject.
//
// A failed seek, read or write inside the loop, or a new file that cannot
// be closed, stops the converter: it logs "Unable to open old ..." (old
// file) or "Unable to create new ..." (new file), counted, and no
// "Conversion successful.". The old file stays under its ".225" name.
//
// The loop itself is a template, so that the builder of a file of two
// million headers is called directly rather than through a std::function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "convert/convert_run.h"
#include "records/console.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {

enum class LoopOutcome {
  Converted,     // every record written, both files closed, success logged
  OpenFailed,    // old file could not be opened; kind 2 logged
  CreateFailed,  // new file could not be created; kind 3 logged
  ReadFailed,    // a seek or read of the old file failed; kind 2 logged
  WriteFailed,   // a seek, write or close of the new file failed; kind 3 logged
};

struct LoopPlan {
  LogSubject subject;
  std::string fileName;  // created anew
  std::string oldName;   // read
  std::size_t oldSize;
  std::size_t newSize;
  bool logSuccess = true;  // "Conversion successful." at the end
  // The count of new records when it is fixed (MSG.XBD's area slots): the
  // old records past it are not read, and the file may have any number of
  // them. 0: one new record per old one.
  std::int32_t fixedCount = 0;
};

// The parts of the loop that come once per file.
namespace record_loop {

struct Files {
  explicit Files(BoardDisk& disk) : oldFile(disk), newFile(disk) {}
  RecordFile oldFile;
  RecordFile newFile;
  std::int32_t count = 0;  // old records
};

// Opens the old file, counts its records and creates the new file; an
// outcome other than Converted has been logged and ends the loop.
LoopOutcome Start(ConvertRun& run, const LoopPlan& plan, Files& files);

// Ends the loop after a failed operation: both files closed, the failure
// logged under the converter's subject (and counted).
LoopOutcome Stop(ConvertRun& run, const LoopPlan& plan, Files& files, LoopOutcome outcome);

// Closes both files and logs the success.
LoopOutcome Finish(ConvertRun& run, const LoopPlan& plan, Files& files);

}  // namespace record_loop

// build(oldRecordBytes, newRecordBytes, recordNumber) fills the new record,
// which arrives zeroed.
template <typename Build>
LoopOutcome ConvertEachRecord(ConvertRun& run, const LoopPlan& plan, Build&& build) {
  record_loop::Files files(run.disk);
  if (LoopOutcome started = record_loop::Start(run, plan, files); started != LoopOutcome::Converted)
    return started;
  RecordFile& oldFile = files.oldFile;
  RecordFile& newFile = files.newFile;
  for (std::int32_t i = 0; i < files.count; ++i) {
    run.console.WriteProgress(i + 1);
    // Looked at where the read-ahead buffer holds it, not copied out.
    const std::uint8_t* oldRecord = nullptr;
    if (oldFile.Seek(i) != code::kOk || oldFile.ReadInPlace(&oldRecord) != code::kOk)
      return record_loop::Stop(run, plan, files, LoopOutcome::ReadFailed);
    // Built where the new file's buffer takes it, so that the write has
    // nothing to copy. (Zeroed by the library's memset: the compiler's own
    // string instruction for a record of known size starts slowly.)
    std::uint8_t* newRecord = newFile.AppendRoom();
    std::memset(newRecord, 0, plan.newSize);
    build(oldRecord, newRecord, i);
    std::int32_t end = 0;
    if (newFile.Count(end) != code::kOk || newFile.Seek(end) != code::kOk ||
        newFile.Write(newRecord) != code::kOk)
      return record_loop::Stop(run, plan, files, LoopOutcome::WriteFailed);
  }
  return record_loop::Finish(run, plan, files);
}

// The loop of a file with plan.fixedCount records: the first from the old
// records as ConvertEachRecord builds them, the rest from
// buildEmpty(newRecordBytes, slot), both into a zeroed record. Only the
// converted records show the progress counter. `oldCount` gets the count
// of old records once the file is open.
template <typename Build, typename BuildEmpty>
LoopOutcome ConvertFixedCount(ConvertRun& run, const LoopPlan& plan, std::int32_t& oldCount, Build&& build,
                              BuildEmpty&& buildEmpty) {
  record_loop::Files files(run.disk);
  if (LoopOutcome started = record_loop::Start(run, plan, files); started != LoopOutcome::Converted)
    return started;
  oldCount = files.count;
  RecordFile& oldFile = files.oldFile;
  RecordFile& newFile = files.newFile;
  for (std::int32_t i = 0; i < plan.fixedCount; ++i) {
    const bool converted = i < files.count;
    const std::uint8_t* oldRecord = nullptr;
    if (converted) {
      run.console.WriteProgress(i + 1);
      if (oldFile.Seek(i) != code::kOk || oldFile.ReadInPlace(&oldRecord) != code::kOk)
        return record_loop::Stop(run, plan, files, LoopOutcome::ReadFailed);
    }
    std::uint8_t* newRecord = newFile.AppendRoom();
    std::memset(newRecord, 0, plan.newSize);
    if (converted)
      build(oldRecord, newRecord, i);
    else
      buildEmpty(newRecord, i);
    std::int32_t end = 0;
    if (newFile.Count(end) != code::kOk || newFile.Seek(end) != code::kOk ||
        newFile.Write(newRecord) != code::kOk)
      return record_loop::Stop(run, plan, files, LoopOutcome::WriteFailed);
  }
  return record_loop::Finish(run, plan, files);
}

// Typed form: build(const Old&, New&, recordNumber) with New zeroed
// beforehand.
template <typename Old, typename New, typename Build>
LoopOutcome ConvertRecordsOf(ConvertRun& run, LogSubject subject, const std::string& fileName,
                             const std::string& oldName, Build build) {
  LoopPlan plan{subject, fileName, oldName, sizeof(Old), sizeof(New)};
  return ConvertEachRecord(run, plan, [&](const std::uint8_t* o, std::uint8_t* n, std::int32_t i) {
    build(*reinterpret_cast<const Old*>(o), *reinterpret_cast<New*>(n), i);
  });
}

}  // namespace xbd::convert
