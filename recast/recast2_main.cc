// RECAST2: completes the 2.06 upgrade of a board by rewriting the message
// text file of every message area. Run after RECAST1.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/message_area_record_206.h"
#include "layouts/system_record_206.h"
#include "recast/message_text_upgrade.h"
#include "rehearsal/rehearsal_summary.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/failure.h"
#include "records/fault_injection.h"
#include "records/range_check.h"
#include "records/record_file.h"
#include "records/stable_storage.h"
#include "records/usage.h"
#include "records/version.h"

namespace xbd {
namespace {

[[noreturn]] void Stop(std::string_view message) {
  WriteLine();
  WriteLine(message);
  WriteLine();
  EndProgram(0);
}

// The message directory as stored: empty for the main directory, or a
// path ending in a backslash. Nothing is added to it.
std::string ReadMessagePath(Disk& disk) {
  RecordFile board(disk);
  if (board.OpenExisting("BOARD.XBD", kSystemRecord206Size) != code::kOk) {
    TellWhyNotOpened(disk, "BOARD.XBD");
    Stop("Must be run from Main XBD Directory!");
  }
  SystemRecord206 system;
  Checked(board.Seek(0));
  Checked(board.Read(&system));  // a pre-2.06 record is too short: code 100
  Checked(board.Close());
  return system.MessagePath.str();
}

MessageAreaRecord206 ReadArea(Disk& disk, const std::string& areaFile, std::int16_t i) {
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

[[noreturn]] void UpgradeMessageAreas(Disk& disk) {
  const std::string messagePath = ReadMessagePath(disk);
  const std::string areaFile = messagePath + "MSG.XBD";
  RecordFile areas(disk);
  if (areas.OpenExisting(areaFile, kMessageAreaRecord206Size) != code::kOk) {
    TellWhyNotOpened(disk, areaFile);
    Stop("Cannot find " + areaFile + "!");
  }
  std::int32_t records = 0;
  Checked(areas.Count(records));
  const std::int16_t count = RangeChecked<std::int16_t>(records);
  Checked(areas.Close());

  std::vector<std::string> rewritten;
  for (std::int16_t i = 0; i < count; ++i) {
    MessageAreaRecord206 area = ReadArea(disk, areaFile, i);
    if (!HasMessageFiles(area)) continue;
    Write("\r");
    WriteLine("Converting " + area.AreaName.str());
    const std::string textFile = messagePath + area.AreaFileName.str() + ".MSG";
    if (UpgradeMessageTextFile(disk, textFile)) rewritten.push_back(textFile);
  }
  // Every rewritten file on disk before the program ends as done.
  for (const std::string& name : OnePerFileSystem(disk, rewritten)) Checked(SyncFileSystem(disk, name));
  EndProgram(0);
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

int main(int argc, char** argv) {
  xbd::StartProgram();
  const bool dryRun = xbd::TakeDryRun(argc, argv);
  if (xbd::AsksForHelp(argc, argv)) xbd::ShowUsageWithDryRun(kUsage);
  if (xbd::AsksForVersion(argc, argv)) xbd::ShowVersion("xbd-recast2");
  // Before the instructions: a rehearsal's summary ends every run.
  xbd::ProgramDisk disk(dryRun ? &xbd::WriteRehearsalSummary : nullptr);
  xbd::TellCausesAs(disk.disk(), "xbd-recast2");
  std::string_view first = argc > 1 ? argv[1] : "";
  if (first != "/M" && first != "/m")
    xbd::Stop("After you have run RECAST1, run this program by typing RECAST2 /M.");
  xbd::UpgradeMessageAreas(disk.disk());
}
