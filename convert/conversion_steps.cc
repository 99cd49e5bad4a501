#include "convert/conversion_steps.h"

#include "convert/convert_state.h"
#include "convert/convert_system_file.h"
#include "convert/convert_user_file.h"
#include "convert/log_message.h"
#include "convert/rename_and_convert.h"
#include "convert/shell_command.h"

namespace xbd::convert {

void RunConversionSteps() {
  // The program files that an earlier run renamed go first, so that this
  // run's renames find their names free.
  ShellCommand(0);
  PrimaryIndexFile.Assign("Primary.ndx", kPrimaryIndexRecordSize);
  // The system record comes first among the conversions: it fills
  // MessageDir, FileSectionDir and the section flag values for the steps
  // after it.
  RenameAndConvert(subject::kBoard, "Board.xbd", "Board.225", ConvertSystemFile);
  RenameAndConvert(subject::kUser, "User.xbd", "User.225", ConvertUserFile);
}

}  // namespace xbd::convert
