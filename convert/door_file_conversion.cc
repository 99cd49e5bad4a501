#include "convert/door_file_conversion.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "convert/convert_once.h"
#include "convert/log_message.h"
#include "convert/record_loop.h"
#include "convert/run_registry.h"
#include "layouts/door_records.h"
#include "records/causes.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

// The host files of the tables whose scan is under way, outermost first.
using TableChain = std::vector<std::string>;

bool BeingScanned(const TableChain& chain, const std::string& key) {
  return std::find(chain.begin(), chain.end(), key) != chain.end();
}

void ConvertTableFile(ConvertRun& run, LogSubject stepCode, const std::string& baseName, TableChain& chain);

// Converts every table named by an entry of type d, in entry order.
void ConvertNestedTables(ConvertRun& run, RecordFile& table, std::int32_t count, TableChain& chain) {
  DoorRecord225 entry;
  for (std::int32_t i = 0; i < count; ++i) {
    Checked(table.Seek(i));
    Checked(table.Read(&entry));
    if (entry.DoorEntryType == kNestedTableEntry)
      ConvertTableFile(run, LogSubject::kNestedDoorTable, entry.DoorEntryName.str(), chain);
  }
}

void ConvertTableFile(ConvertRun& run, LogSubject stepCode, const std::string& baseName, TableChain& chain) {
  std::string name = baseName + ".XBD";
  // What the name reaches until the table is created or its nested tables
  // are converted.
  const ResolvedName resolved = ResolveName(run.disk, name);
  const std::string& key = resolved.key;
  if (HandledThisRun(run, resolved) || BeingScanned(chain, key)) {
    LogPassedOver(run, name);
    return;
  }

  RecordFile table(run.disk);
  if (int opened = table.OpenExisting(name, sizeof(DoorRecord225)); opened != code::kOk) {
    // A table that cannot be opened is made as an empty one, so that every
    // table exists in the new layout after the run; but one that is there
    // and could be emptied is left as it is. A read-only table cannot be
    // emptied: creating it fails.
    const HostPath& host = resolved.host;
    bool emptiable = host.code == 0 && host.exists && !hostfile::IsReadOnly(run.disk, host.path);
    if (emptiable) {
      TellWhyNotOpened(run.disk, name);
      run.files.NoteTried(resolved);
      LogMessage(run.log, stepCode, LogKind::kCannotOpenOld);
      return;
    }
    if (table.Create(name, sizeof(DoorRecord225)) != code::kOk) {
      run.files.NoteTried(resolved);
      LogMessage(run.log, stepCode, LogKind::kCannotCreateNew);
      return;
    }
  }

  std::int32_t count = 0;
  Checked(table.Count(count));
  // PROTO.XBD holds protocols, not door entries: it is never scanned.
  if (baseName != "PROTO") {
    chain.push_back(key);
    ConvertNestedTables(run, table, count, chain);
    chain.pop_back();
  }
  Ignored(table.Close());

  RenameAndConvertOnce(run, {stepCode, name, baseName + ".225",
                             [stepCode](ConvertRun& r, const std::string& f, const std::string& o) {
                               ConvertTableRecords(r, stepCode, f, o);
                             }});
}

}  // namespace

void BuildTableRecord(const DoorRecord225& old, DoorRecord226& entry) {
  std::memcpy(static_cast<void*>(&entry), &old, sizeof old);
}

void ConvertTableRecords(ConvertRun& run, LogSubject stepCode, const std::string& fileName,
                         const std::string& oldName) {
  LoopPlan plan{stepCode, fileName, oldName, sizeof(DoorRecord225), sizeof(DoorRecord226)};
  // Under subject 100 every message is an empty line; a nested table's
  // success still reads "Conversion successful.".
  bool nested = stepCode == LogSubject::kNestedDoorTable;
  plan.logSuccess = !nested;
  LoopOutcome outcome =
      ConvertEachRecord(run, plan, [](const std::uint8_t* old, std::uint8_t* entry, std::int32_t) {
        BuildTableRecord(*reinterpret_cast<const DoorRecord225*>(old),
                         *reinterpret_cast<DoorRecord226*>(entry));
      });
  if (nested && outcome == LoopOutcome::Converted) LogMessage(run.log, LogSubject::kNone, LogKind::kSuccess);
}

void ConvertTableFile(ConvertRun& run, LogSubject stepCode, const std::string& baseName) {
  TableChain chain;
  ConvertTableFile(run, stepCode, baseName, chain);
}

void ConvertDoorFiles(ConvertRun& run) {
  ConvertTableFile(run, LogSubject::kProtocols, "PROTO");
  ConvertTableFile(run, LogSubject::kDoorMain, "DOORMAIN");
  ConvertTableFile(run, LogSubject::kDoorFile, "DOORFILE");
  ConvertTableFile(run, LogSubject::kDoorSysMain, "DOORSYSM");
  ConvertTableFile(run, LogSubject::kDoorSysFile, "DOORSYSF");
}

}  // namespace xbd::convert
