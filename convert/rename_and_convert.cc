#include "convert/rename_and_convert.h"

#include "convert/convert_state.h"
#include "convert/log_message.h"
#include "convert/run_registry.h"
#include "records/console.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "records/file_copy.h"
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
    // A backup of an earlier run goes only when it holds what is about to
    // take its name: the board was restored from the same backup. Any
    // other backup may be the only copy left of the original (the earlier
    // run stopped part way, or the board was not restored), so it stays
    // and the step fails.
    bool same = false;
    int compared = hostfile::CompareFiles(fromName, toName, &same);
    if (!same) {
      if (compared == code::kOk) LogLine(toName + " is kept: it differs from " + fromName + ".");
      return false;
    }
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
  // A step that leads to this file again is passed over, also when the
  // file turns out to be missing: it is reported once.
  NoteTried(fileName);
  if (RenameReplacing(fileName, oldName)) {
    NoteConverted(fileName);
    WriteLine("Converting records");
    converter(fileName, oldName);
  } else {
    LogMessage(stepCode, kind::kFileNotFound);
  }
}

}  // namespace xbd::convert
