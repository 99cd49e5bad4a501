/*
 * Defines the program-wide values in their initial state, and lets a test return to that state
 * between cases.
 */
#include "convert/convert_state.h"

#include "records/failure.h"

namespace xbd::convert {

std::uint8_t ErrorCount = 0;
std::string MessageDir;
std::string FileSectionDir;
std::uint8_t SectionFlagOne = 0;
std::uint8_t SectionFlagTwo = 0;
RecordFile PrimaryIndexFile;
std::string LogText;
std::uint16_t ShellLaunchCode = 0;
bool MessageAreaFileCopied = false;
bool MessageAreaFileConverted = false;

void ResetConvertState() {
  ErrorCount = 0;
  MessageDir.clear();
  FileSectionDir.clear();
  SectionFlagOne = 0;
  SectionFlagTwo = 0;
  // An index left open is closed before its name is replaced; a failing close is ignored, so the
  // reset runs to its end.
  if (PrimaryIndexFile.IsOpen()) Ignored(PrimaryIndexFile.Close());
  PrimaryIndexFile.Assign("", 128);
  LogText.clear();
  ShellLaunchCode = 0;
  MessageAreaFileCopied = false;
  MessageAreaFileConverted = false;
}

}  // namespace xbd::convert
