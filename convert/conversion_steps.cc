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
  if (areas.OpenExisting("MSG.XBD", sizeof(MessageAreaRecord226)) != code::kOk) return false;
  std::int32_t count = 0;
  bool whole = areas.Count(count) == code::kOk && count == kMessageAreaSlots;
  Ignored(areas.Close());
  return whole;
}

// Moves the converted MSG.XBD into the main directory, where version 2.26
// looks for it. A copy that fails leaves the file in the message directory
// (it is deleted there only after a whole copy): the board is not ready,
// and the run must not end as a success.
void MoveConvertedMessageAreaFile(ConvertRun& run, const std::string& messageDir) {
  MoveMessageAreaFile(run, messageDir);
  // No later step may take the main directory's MSG.XBD for a file of its
  // own kind.
  run.files.NoteConverted("MSG.XBD");
  if (!MainDirectoryHoldsMessageAreas(run.disk)) {
    LogLine(run.log, "Unable to copy " + messageDir + "MSG.XBD into the main directory.");
    CountError(run.log);
  }
}

}  // namespace

void RunConversionSteps(ConvertRun& run) {
  // The program files that an earlier run renamed go first, so that this
  // run's renames find their names free.
  ShellCommand(run, Shell::DeleteOldPrograms);
  run.userNames.Assign("Primary.ndx");
  // The system record comes first among the conversions: it gives
  // MessageDir, FileSectionDir and the section flag values to the steps
  // after it (all empty when BOARD.XBD could not be converted).
  BoardPaths board;
  RenameAndConvert(run, {LogSubject::kBoard, "Board.xbd", "Board.225",
                         [&board](ConvertRun& r, const std::string& f, const std::string& o) {
                           board = ConvertSystemFile(r, f, o);
                         }});
  RenameAndConvert(run, {LogSubject::kUser, "User.xbd", "User.225", ConvertUserFile});
  // From here on a step can reach a file that an earlier step converted
  // (a section or door entry may name any file of the board): each file is
  // converted once.
  bool messageAreasComplete = false;
  RenameAndConvertOnce(run,
                       {LogSubject::kMessageAreas, board.MessageDir + "msg.xbd", board.MessageDir + "msg.225",
                        [&](ConvertRun& r, const std::string& f, const std::string& o) {
                          messageAreasComplete = ConvertMessageAreaFile(r, board.MessageDir, f, o);
                        }});
  // Only a completely converted MSG.XBD goes to the main directory: one
  // that the step could not rename, or wrote only in part, stays where it
  // is, as every other step leaves its file.
  if (messageAreasComplete) MoveConvertedMessageAreaFile(run, board.MessageDir);
  RenameAndConvertOnce(run, {LogSubject::kMainFile, board.FileSectionDir + "mainfile.xbd",
                             board.FileSectionDir + "mainfile.225",
                             [&board](ConvertRun& r, const std::string& f, const std::string& o) {
                               ConvertFileSectionFile(r, board, f, o);
                             }});
  RenameAndConvertOnce(run, {LogSubject::kEvents, "EVENT.XBD", "EVENT.225", ConvertEventFile});
  ConvertDoorFiles(run);
  // Last: the closing screen must not tell of a board that is not on disk.
  SyncConvertedFiles(run);
}

}  // namespace xbd::convert
