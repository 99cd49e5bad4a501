// The loop that every record converter shares: open the old file, create
// the new one, convert record by record with the progress counter, close
// both, log the outcome under the converter's subject.
//
// A failed seek, read or write inside the loop, or a new file that cannot
// be closed, stops the converter: it logs "Unable to open old ..." (old
// file) or "Unable to create new ..." (new file), counted, and no
// "Conversion successful.". The old file stays under its ".225" name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace xbd::convert {

enum class LoopOutcome {
  Converted,     // every record written, both files closed, success logged
  OpenFailed,    // old file could not be opened; kind 2 logged
  CreateFailed,  // new file could not be created; kind 3 logged
  ReadFailed,    // a seek or read of the old file failed; kind 2 logged
  WriteFailed,   // a seek, write or close of the new file failed; kind 3 logged
};

struct LoopSpec {
  std::uint8_t subject;
  std::string fileName;  // created anew
  std::string oldName;   // read
  std::size_t oldSize;
  std::size_t newSize;
  bool logSuccess = true;  // "Conversion successful." at the end
};

// build(oldRecordBytes, newRecordBytes, recordNumber) fills the new record,
// which arrives zeroed.
using BuildRecord = std::function<void(const std::uint8_t* oldRecord, std::uint8_t* newRecord,
                                       std::int32_t recordNumber)>;

LoopOutcome ConvertRecords(const LoopSpec& spec, const BuildRecord& build);

// Typed form: build(const Old&, New&) with New zeroed beforehand.
template <typename Old, typename New, typename Build>
LoopOutcome ConvertRecordsOf(std::uint8_t subject, const std::string& fileName,
                             const std::string& oldName, Build build) {
  LoopSpec spec{subject, fileName, oldName, sizeof(Old), sizeof(New)};
  return ConvertRecords(spec, [&](const std::uint8_t* o, std::uint8_t* n, std::int32_t i) {
    build(*reinterpret_cast<const Old*>(o), *reinterpret_cast<New*>(n), i);
  });
}

}  // namespace xbd::convert
