#include "convert/rename_and_convert.h"

#include "convert/log_message.h"
#include "convert/run_registry.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "records/file_copy.h"
#include "records/record_file.h"

namespace xbd::convert {

bool RenameReplacing(ConvertRun& run, const ResolvedName& from, const ResolvedName& to) {
  const std::string& fromName = from.dosName;
  const std::string& toName = to.dosName;
  // A backup that this run made is the only copy of its old file: a second
  // file must never take its place.
  if (run.files.ProducedThisRun(to)) return false;
  // Nor is a backup of an earlier run removed when there is nothing to put
  // in its place.
  if (from.host.code != 0 || !from.host.exists || hostfile::IsDirectory(run.disk, from.host.path))
    return false;
  // Two names of one file ("A.B.HDR" and "A.B.225" are both A.B once cut
  // to 8.3): removing the target would remove the file itself.
  if (from.key == to.key) return false;

  // The target as the rename finds it: once an earlier backup is deleted,
  // its name resolves as a free one.
  ResolvedName target = to;
  RecordFile earlier(run.disk);
  if (earlier.OpenExisting(toName, 128) != code::kFileNotFound) {
    Ignored(earlier.Close());
    // A backup of an earlier run goes only when it holds what is about to
    // take its name: the board was restored from the same backup. Any
    // other backup may be the only copy left of the original (the earlier
    // run stopped part way, or the board was not restored), so it stays
    // and the step fails.
    bool same = false;
    int compared = hostfile::CompareFiles(run.disk, from.host, to.host, &same);
    if (!same) {
      if (compared == code::kOk) LogLine(run.log, toName + " is kept: it differs from " + fromName + ".");
      return false;
    }
    Ignored(earlier.Delete());
    target = ResolveName(run.disk, toName);
  }
  if (hostfile::RenameFile(run.disk, from.host, target.host) != code::kOk) return false;
  run.files.NoteProduced(target);
  return true;
}

void RenameAndConvert(ConvertRun& run, const Step& step) {
  RenameAndConvert(run, step, ResolveName(run.disk, step.fileName));
}

void RenameAndConvert(ConvertRun& run, const Step& step, const ResolvedName& file) {
  LogLine(run.log, "");
  LogMessage(run.log, step.subject, LogKind::kText, "Renaming " + step.fileName + " --> " + step.oldName);
  // A step that leads to this file again is passed over, also when the
  // file turns out to be missing: it is reported once.
  run.files.NoteTried(file);
  if (RenameReplacing(run, file, ResolveName(run.disk, step.oldName))) {
    // Under the key of the file that the converter creates in its place
    // (the old one is renamed away): resolved anew.
    run.files.NoteConverted(step.fileName);
    run.console.WriteLine("Converting records");
    step.converter(run, step.fileName, step.oldName);
  } else {
    // A rename asks nothing of the owner-write bit.
    TellWhyNotOpened(run.disk, step.fileName, OpenMode::ReadOnly);
    LogMessage(run.log, step.subject, LogKind::kFileNotFound);
  }
}

}  // namespace xbd::convert
