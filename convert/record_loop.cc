#include "convert/record_loop.h"

#include "convert/log_message.h"
#include "records/causes.h"
#include "records/console.h"

namespace xbd::convert {
namespace {

// Record numbers and counts are 16-bit: a file with more records cannot be
// a board file, and converting only part of it would lose the rest.
constexpr std::int32_t kMostRecords = 32767;

}  // namespace

namespace record_loop {

LoopOutcome Start(ConvertRun& run, const LoopPlan& plan, Files& files) {
  // Opened as every data file is, for reading and writing: a read-only
  // old file is one that cannot be opened.
  if (files.oldFile.OpenExisting(plan.oldName, plan.oldSize) != code::kOk) {
    TellWhyNotOpened(run.disk, plan.oldName);
    return Stop(run, plan, files, LoopOutcome::OpenFailed);
  }
  if (files.oldFile.Count(files.count) != code::kOk) return Stop(run, plan, files, LoopOutcome::ReadFailed);
  if (plan.fixedCount == 0 && files.count > kMostRecords)
    return Stop(run, plan, files, LoopOutcome::OpenFailed);
  if (files.newFile.Create(plan.fileName, plan.newSize) != code::kOk)
    return Stop(run, plan, files, LoopOutcome::CreateFailed);
  return LoopOutcome::Converted;
}

LoopOutcome Stop(ConvertRun& run, const LoopPlan& plan, Files& files, LoopOutcome outcome) {
  if (files.oldFile.IsOpen()) Ignored(files.oldFile.Close());
  if (files.newFile.IsOpen()) Ignored(files.newFile.Close());
  bool oldSide = outcome == LoopOutcome::OpenFailed || outcome == LoopOutcome::ReadFailed;
  LogMessage(run.log, plan.subject, oldSide ? LogKind::kCannotOpenOld : LogKind::kCannotCreateNew);
  return outcome;
}

LoopOutcome Finish(ConvertRun& run, const LoopPlan& plan, Files& files) {
  Ignored(files.oldFile.Close());
  // The close is where a full disk may show last; a new file that is not
  // whole on disk is no success.
  if (files.newFile.Close() != code::kOk) return Stop(run, plan, files, LoopOutcome::WriteFailed);
  if (plan.logSuccess) LogMessage(run.log, plan.subject, LogKind::kSuccess);
  return LoopOutcome::Converted;
}

}  // namespace record_loop

}  // namespace xbd::convert
