#include "convert/convert_once.h"

#include "convert/log_message.h"

namespace xbd::convert {

bool HandledThisRun(const ConvertRun& run, const std::string& fileName) {
  return run.files.ConvertedThisRun(fileName) || run.files.ProducedThisRun(fileName) ||
         run.files.TriedThisRun(fileName);
}

void LogPassedOver(ConvertRun& run, const std::string& fileName) {
  LogLine(run.log, "");
  LogLine(run.log, fileName + " is converted only once in a run; passed over.");
}

bool RenameAndConvertOnce(ConvertRun& run, const Step& step) {
  if (HandledThisRun(run, step.fileName)) {
    LogPassedOver(run, step.fileName);
    return false;
  }
  RenameAndConvert(run, step);
  return true;
}

}  // namespace xbd::convert
