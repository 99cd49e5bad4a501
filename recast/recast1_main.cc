// RECAST1: lifts BOARD.XBD and USER.XBD of a board from the layouts used
// before version 2.06 to the 2.06 layouts, keeping BOARD.OLD and USER.OLD.
#include <string_view>

#include "recast/system_upgrade.h"
#include "rehearsal/rehearsal_summary.h"
#include "recast/user_upgrade.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/fault_injection.h"
#include "records/usage.h"
#include "records/version.h"

namespace {

[[noreturn]] void ShowInstructions() {
  xbd::WriteLine();
  xbd::WriteLine();
  xbd::WriteLine("After you have backed up both BOARD.XBD and USER.XBD to another");
  xbd::WriteLine("subdirectory or floppy, run this program by typing RECAST1 /Y.");
  xbd::WriteLine();
  xbd::EndProgram(0);
}

}  // namespace

constexpr const char* kUsage =
    "Usage: xbd-recast1 [--dry-run] /Y\n"
    "\n"
    "Lifts BOARD.XBD and USER.XBD of an XBD board older than version 2.06 to\n"
    "the 2.06 layouts. The old files are kept as BOARD.OLD and USER.OLD. Run\n"
    "it in the board's main directory after a backup; without /Y it only\n"
    "shows its instructions. Run xbd-recast2 /M afterwards.\n";

int main(int argc, char** argv) {
  xbd::StartProgram();
  const bool dryRun = xbd::TakeDryRun(argc, argv);
  if (xbd::AsksForHelp(argc, argv)) xbd::ShowUsageWithDryRun(kUsage);
  if (xbd::AsksForVersion(argc, argv)) xbd::ShowVersion("xbd-recast1");
  // Before the instructions: a rehearsal's summary ends every run.
  xbd::ProgramDisk disk(dryRun ? &xbd::WriteRehearsalSummary : nullptr);
  xbd::TellCausesAs(disk.disk(), "xbd-recast1");
  std::string_view first = argc > 1 ? argv[1] : "";
  if (first != "/y" && first != "/Y") ShowInstructions();
  xbd::SystemRecord206 system = xbd::UpgradeSystemFile(disk.disk());
  xbd::UpgradeUserFile(disk.disk(), system.FlagOneLevel);
}
