#include "convert/convert_once.h"

#include "convert/convert_state.h"
#include "convert/log_message.h"
#include "convert/run_registry.h"

namespace xbd::convert {

bool HandledThisRun(const std::string& fileName) {
  return ConvertedThisRun(fileName) || ProducedThisRun(fileName) || TriedThisRun(fileName);
}

void LogPassedOver(const std::string& fileName) {
  LogText = "";
  LogMessage(0, kind::kText);
  LogText = fileName + " is converted only once in a run; passed over.";
  LogMessage(0, kind::kText);
}

bool RenameAndConvertOnce(std::uint8_t stepCode, const std::string& fileName,
                          const std::string& oldName, RecordConverter converter) {
  if (HandledThisRun(fileName)) {
    LogPassedOver(fileName);
    return false;
  }
  RenameAndConvert(stepCode, fileName, oldName, converter);
  return true;
}

}  // namespace xbd::convert
