#include "convert/rename_and_convert.h"

#include "convert/convert_state.h"
#include "convert/log_message.h"
#include "convert/run_registry.h"
#include "records/console.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {

bool RenameReplacing(const std::string& fromName, const std::string& toName) {
  // A backup that this run made is the only copy of its old file: a second
  // file must never take its place.
  if (ProducedThisRun(toName)) return false;
  // Nor is a backup of an earlier run removed when there is nothing to put
  // in its place.
  HostPath from = ResolveDosPath(fromName);
  if (from.code != 0 || !from.exists || hostfile::IsDirectory(from.path)) return false;
  // Two names of one file ("A.B.HDR" and "A.B.225" are both A.B once cut
  // to 8.3): removing the target would remove the file itself.
  if (HostFileKey(fromName) == HostFileKey(toName)) return false;

  RecordFile target;
  if (target.OpenExisting(toName, 128) != code::kFileNotFound) {
    Ignored(target.Close());
    Ignored(target.Delete());
  }
  if (hostfile::RenameFile(fromName, toName) != code::kOk) return false;
  NoteProduced(toName);
  return true;
}

void RenameAndConvert(std::uint8_t stepCode, const std::string& fileName,
                      const std::string& oldName, RecordConverter converter) {
  LogText = "Renaming " + fileName + " --> " + oldName;
  LogMessage(subject::kNestedDoorTable, kind::kText);
  LogMessage(stepCode, kind::kText);
  if (RenameReplacing(fileName, oldName)) {
    NoteConverted(fileName);
    WriteLine("Converting records");
    converter(fileName, oldName);
  } else {
    LogMessage(stepCode, kind::kFileNotFound);
  }
}

}  // namespace xbd::convert
