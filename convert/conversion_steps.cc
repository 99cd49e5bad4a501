#include "convert/conversion_steps.h"

#include "convert/convert_once.h"
#include "convert/convert_state.h"
#include "convert/convert_system_file.h"
#include "convert/convert_user_file.h"
#include "convert/door_file_conversion.h"
#include "convert/event_file_conversion.h"
#include "convert/file_section_conversion.h"
#include "convert/log_message.h"
#include "convert/message_area_conversion.h"
#include "convert/rename_and_convert.h"
#include "convert/run_registry.h"
#include "convert/shell_command.h"
#include "convert/sync_converted_files.h"
#include "layouts/message_area_record_226.h"
#include "layouts/primary_index_record.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

// True when the main directory holds the converted MSG.XBD: its 250 area
// records.
bool MainDirectoryHoldsMessageAreas() {
  RecordFile areas;
  if (areas.OpenExisting("MSG.XBD", sizeof(MessageAreaRecord226)) != code::kOk)
    return false;
  std::int32_t count = 0;
  bool whole = areas.Count(count) == code::kOk && count == kMessageAreaSlots;
  Ignored(areas.Close());
  return whole;
}

// Moves the converted MSG.XBD into the main directory, where version 2.26
// looks for it. A copy that fails leaves the file in the message directory
// (it is deleted there only after a whole copy): the board is not ready,
// and the run must not end as a success.
void MoveConvertedMessageAreaFile() {
  MoveMessageAreaFile();
  // No later step may take the main directory's MSG.XBD for a file of its
  // own kind.
  NoteConverted("MSG.XBD");
  if (!MainDirectoryHoldsMessageAreas()) {
    LogText = "Unable to copy " + MessageDir + "MSG.XBD into the main directory.";
    LogMessage(0, kind::kText);
    CountError();
  }
}

}  // namespace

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
  // From here on a step can reach a file that an earlier step converted
  // (a section or door entry may name any file of the board): each file is
  // converted once.
  RenameAndConvertOnce(subject::kMessageAreas, MessageDir + "msg.xbd", MessageDir + "msg.225",
                       ConvertMessageAreaFile);
  // Only a completely converted MSG.XBD goes to the main directory: one
  // that the step could not rename, or wrote only in part, stays where it
  // is, as every other step leaves its file.
  if (MessageAreaFileConverted) MoveConvertedMessageAreaFile();
  RenameAndConvertOnce(subject::kMainFile, FileSectionDir + "mainfile.xbd",
                       FileSectionDir + "mainfile.225", ConvertFileSectionFile);
  RenameAndConvertOnce(subject::kEvents, "EVENT.XBD", "EVENT.225", ConvertEventFile);
  ConvertDoorFiles();
  // Last: the closing screen must not tell of a board that is not on disk.
  SyncConvertedFiles();
}

}  // namespace xbd::convert
