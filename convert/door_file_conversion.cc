#include "convert/door_file_conversion.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "convert/convert_once.h"
#include "convert/log_message.h"
#include "convert/record_loop.h"
#include "convert/run_registry.h"
#include "layouts/door_records.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

// The subject of the table that ConvertTableRecords converts next. A
// converter has no other arguments than its two names; the nested tables
// of a table are all converted before it, so this is set right before
// each table's own step.
std::uint8_t tableSubject = subject::kProtocols;

// The host files of the tables whose scan is under way, outermost first.
std::vector<std::string> tablesBeingScanned;

bool BeingScanned(const std::string& key) {
  return std::find(tablesBeingScanned.begin(), tablesBeingScanned.end(), key) !=
         tablesBeingScanned.end();
}

// Converts every table named by an entry of type d, in entry order.
void ConvertNestedTables(RecordFile& table, std::int32_t count) {
  DoorRecord225 entry;
  for (std::int32_t i = 0; i < count; ++i) {
    Checked(table.Seek(i));
    Checked(table.Read(&entry));
    if (entry.DoorEntryType == kNestedTableEntry)
      ConvertTableFile(subject::kNestedDoorTable, entry.DoorEntryName.str());
  }
}

}  // namespace

void BuildTableRecord(const DoorRecord225& old, DoorRecord226& entry) {
  std::memcpy(static_cast<void*>(&entry), &old, sizeof old);
}

void ConvertTableRecords(const std::string& fileName, const std::string& oldName) {
  LoopPlan plan{tableSubject, fileName, oldName, sizeof(DoorRecord225), sizeof(DoorRecord226)};
  // Under subject 100 every message is an empty line; a nested table's
  // success still reads "Conversion successful.".
  bool nested = tableSubject == subject::kNestedDoorTable;
  plan.logSuccess = !nested;
  LoopOutcome outcome =
      ConvertRecords(plan, [](const std::uint8_t* old, std::uint8_t* entry, std::int32_t) {
        BuildTableRecord(*reinterpret_cast<const DoorRecord225*>(old),
                         *reinterpret_cast<DoorRecord226*>(entry));
      });
  if (nested && outcome == LoopOutcome::Converted) LogMessage(0, kind::kSuccess);
}

void ConvertTableFile(std::uint8_t stepCode, const std::string& baseName) {
  std::string name = baseName + ".XBD";
  std::string key = HostFileKey(name);
  if (HandledThisRun(name) || BeingScanned(key)) {
    LogPassedOver(name);
    return;
  }

  RecordFile table;
  if (int opened = table.OpenExisting(name, sizeof(DoorRecord225)); opened != code::kOk) {
    // A table that cannot be opened is made as an empty one, so that every
    // table exists in the new layout after the run; but one that is there
    // and could be emptied is left as it is. A read-only table cannot be
    // emptied: creating it fails.
    HostPath host = ResolveDosPath(name);
    bool emptiable = host.code == 0 && host.exists && !hostfile::IsReadOnly(host.path);
    if (emptiable) {
      NoteTried(name);
      LogMessage(stepCode, kind::kCannotOpenOld);
      return;
    }
    if (table.Create(name, sizeof(DoorRecord225)) != code::kOk) {
      NoteTried(name);
      LogMessage(stepCode, kind::kCannotCreateNew);
      return;
    }
  }

  std::int32_t count = 0;
  Checked(table.Count(count));
  // PROTO.XBD holds protocols, not door entries: it is never scanned.
  if (baseName != "PROTO") {
    tablesBeingScanned.push_back(key);
    ConvertNestedTables(table, count);
    tablesBeingScanned.pop_back();
  }
  Ignored(table.Close());

  tableSubject = stepCode;
  RenameAndConvertOnce(stepCode, name, baseName + ".225", ConvertTableRecords);
}

void ConvertDoorFiles() {
  ConvertTableFile(subject::kProtocols, "PROTO");
  ConvertTableFile(subject::kDoorMain, "DOORMAIN");
  ConvertTableFile(subject::kDoorFile, "DOORFILE");
  ConvertTableFile(subject::kDoorSysMain, "DOORSYSM");
  ConvertTableFile(subject::kDoorSysFile, "DOORSYSF");
}

}  // namespace xbd::convert
