#include "convert/conversion_steps.h"

#include "convert/convert_once.h"
#include "convert/convert_system_file.h"
#include "convert/convert_user_file.h"
#include "convert/door_file_conversion.h"
#include "convert/event_file_conversion.h"
#include "convert/file_section_conversion.h"
#include "convert/log_message.h"
#include "convert/message_area_conversion.h"
#include "convert/rename_and_convert.h"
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
bool MainDirectoryHoldsMessageAreas(BoardDisk& disk) {
  RecordFile areas(disk);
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
void MoveConvertedMessageAreaFile(ConvertRun& run) {
  MoveMessageAreaFile(run);
  // No later step may take the main directory's MSG.XBD for a file of its
  // own kind.
  run.Files.NoteConverted("MSG.XBD");
  if (!MainDirectoryHoldsMessageAreas(run.disk)) {
    LogLine(run, "Unable to copy " + run.MessageDir + "MSG.XBD into the main directory.");
    CountError(run);
  }
}

}  // namespace

void RunConversionSteps(ConvertRun& run) {
  // The program files that an earlier run renamed go first, so that this
  // run's renames find their names free.
  ShellCommand(run, Shell::DeleteOldPrograms);
  run.PrimaryIndexFile.Assign("Primary.ndx", kPrimaryIndexRecordSize);
  // The system record comes first among the conversions: it fills
  // MessageDir, FileSectionDir and the section flag values for the steps
  // after it.
  RenameAndConvert(run, {subject::kBoard, "Board.xbd", "Board.225", ConvertSystemFile});
  RenameAndConvert(run, {subject::kUser, "User.xbd", "User.225", ConvertUserFile});
  // From here on a step can reach a file that an earlier step converted
  // (a section or door entry may name any file of the board): each file is
  // converted once.
  RenameAndConvertOnce(run, {subject::kMessageAreas, run.MessageDir + "msg.xbd",
                             run.MessageDir + "msg.225", ConvertMessageAreaFile});
  // Only a completely converted MSG.XBD goes to the main directory: one
  // that the step could not rename, or wrote only in part, stays where it
  // is, as every other step leaves its file.
  if (run.MessageAreaFileConverted) MoveConvertedMessageAreaFile(run);
  RenameAndConvertOnce(run, {subject::kMainFile, run.FileSectionDir + "mainfile.xbd",
                             run.FileSectionDir + "mainfile.225", ConvertFileSectionFile});
  RenameAndConvertOnce(run, {subject::kEvents, "EVENT.XBD", "EVENT.225", ConvertEventFile});
  ConvertDoorFiles(run);
  // Last: the closing screen must not tell of a board that is not on disk.
  SyncConvertedFiles(run);
}

}  // namespace xbd::convert
