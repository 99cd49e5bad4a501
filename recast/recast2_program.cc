// RECAST2: completes the 2.06 upgrade of a board by rewriting the message
// text file of every message area. Run after RECAST1.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/message_area_record_206.h"
#include "layouts/stage_by_size.h"
#include "layouts/system_record_206.h"
#include "recast/message_text_upgrade.h"
#include "recast/programs.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/failure.h"
#include "records/program_run.h"
#include "records/range_check.h"
#include "records/record_file.h"
#include "records/stable_storage.h"
#include "records/usage.h"
#include "rehearsal/program_board_disk.h"

namespace xbd {
namespace {

[[noreturn]] void Stop(Console& console, std::string_view message, int status = exit_status::kNotDone) {
  console.WriteLine();
  console.WriteLine(message);
  console.WriteLine();
  EndProgram(console, status);
}

// The message directory as stored: empty for the main directory, or a
// path ending in a backslash. Nothing is added to it.
std::string ReadMessagePath(BoardDisk& disk, Console& console) {
  RecordFile board(disk);
  if (board.OpenExisting("BOARD.XBD", kSystemRecord206Size) != code::kOk) {
    TellWhyNotOpened(disk, "BOARD.XBD");
    Stop(console, "Must be run from Main XBD Directory!");
  }
  // A pre-2.06 record is too short to read, and a 2.26 board has its
  // message texts rewritten already.
  if (const std::string refusal =
          WrongStageRefusal(disk, "BOARD.XBD", kSystemFileSizes, LayoutEra::V206To225,
                            {.pre206 = ": run RECAST1 first.", .v226 = ": the board is converted already."});
      !refusal.empty()) {
    console.WriteLine();
    console.WriteLine(refusal);
    console.WriteLine();
    EndProgram(console, exit_status::kNotDone);
  }
  SystemRecord206 system;
  Checked(board.Seek(0));
  Checked(board.Read(&system));
  Checked(board.Close());
  return system.MessagePath.str();
}

MessageAreaRecord206 ReadArea(BoardDisk& disk, const std::string& areaFile, std::int16_t i) {
  // The area file is open only while one record is read.
  RecordFile areas(disk);
  MessageAreaRecord206 area;
  Checked(areas.OpenExisting(areaFile, kMessageAreaRecord206Size));
  Checked(areas.Seek(i));
  Checked(areas.Read(&area));
  Checked(areas.Close());
  return area;
}

// Areas named "*" or "$" have no message files.
bool HasMessageFiles(const MessageAreaRecord206& area) {
  return !(area.AreaName == "*" || area.AreaName == "$");
}

[[noreturn]] void UpgradeMessageAreas(BoardDisk& disk, Console& console) {
  const std::string messagePath = ReadMessagePath(disk, console);
  const std::string areaFile = messagePath + "MSG.XBD";
  RecordFile areas(disk);
  if (areas.OpenExisting(areaFile, kMessageAreaRecord206Size) != code::kOk) {
    TellWhyNotOpened(disk, areaFile);
    Stop(console, "Cannot find " + areaFile + "!");
  }
  std::int32_t records = 0;
  Checked(areas.Count(records));
  const std::int16_t count = RangeChecked<std::int16_t>(records);
  Checked(areas.Close());

  std::vector<std::string> rewritten;
  for (std::int16_t i = 0; i < count; ++i) {
    MessageAreaRecord206 area = ReadArea(disk, areaFile, i);
    if (!HasMessageFiles(area)) continue;
    console.Write("\r");
    console.WriteLine("Converting " + area.AreaName.str());
    const std::string textFile = messagePath + area.AreaFileName.str() + ".MSG";
    if (UpgradeMessageTextFile(disk, console, textFile)) rewritten.push_back(textFile);
  }
  // Every rewritten file on disk before the program ends as done.
  for (const std::string& name : OnePerFileSystem(disk, rewritten)) Checked(SyncFileSystem(disk, name));
  EndProgram(console, exit_status::kDone);
}

}  // namespace
}  // namespace xbd

constexpr const char* kUsage =
    "Usage: xbd-recast2 [--dry-run] /M\n"
    "\n"
    "Completes the version 2.06 upgrade after xbd-recast1: rewrites two byte\n"
    "values (175 and 176) in the message text file (.MSG) of every message\n"
    "area, in place. Run it in the board's main directory after a backup;\n"
    "without /M it only shows its instructions.\n";

constexpr xbd::ProgramUsage kProgram = {"xbd-recast2", kUsage};

int xbd::RunRecast2(ProgramRun& run) {
  xbd::Console& console = run.console();
  const xbd::SwitchedCommandLine line =
      xbd::ReadSwitchedCommandLine(console, run.argc(), run.argv(), kProgram, 'M');
  // Before the instructions: a rehearsal's summary ends every run.
  xbd::BoardDisk& disk = xbd::MakeBoardDisk(run, kProgram, line.dryRun);
  if (!line.switchGiven)
    xbd::Stop(console, "After you have run RECAST1, run this program by typing RECAST2 /M.",
              xbd::exit_status::kCommandLineRefused);
  xbd::UpgradeMessageAreas(disk, console);
  return xbd::exit_status::kDone;
}
