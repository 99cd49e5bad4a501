#include "convert/convert_once.h"

#include "convert/log_message.h"

namespace xbd::convert {

bool HandledThisRun(const ConvertRun& run, const ResolvedName& file) {
  return run.files.ConvertedThisRun(file) || run.files.ProducedThisRun(file) || run.files.TriedThisRun(file);
}

void LogPassedOver(ConvertRun& run, const std::string& fileName) {
  LogLine(run.log, "");
  LogLine(run.log, fileName + " is converted only once in a run; passed over.");
}

bool RenameAndConvertOnce(ConvertRun& run, const Step& step) {
  return RenameAndConvertOnce(run, step, ResolveName(run.disk, step.fileName));
}

bool RenameAndConvertOnce(ConvertRun& run, const Step& step, const ResolvedName& file) {
  if (HandledThisRun(run, file)) {
    LogPassedOver(run, step.fileName);
    return false;
  }
  RenameAndConvert(run, step, file);
  return true;
}

}  // namespace xbd::convert
