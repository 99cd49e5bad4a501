// RECAST1: lifts BOARD.XBD and USER.XBD of a board from the layouts used
// before version 2.06 to the 2.06 layouts, keeping BOARD.OLD and USER.OLD.
#include <string_view>

#include "recast/system_upgrade.h"
#include "recast/user_upgrade.h"
#include "records/console.h"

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

int main(int argc, char** argv) {
  xbd::StartProgram();
  std::string_view first = argc > 1 ? argv[1] : "";
  if (first != "/y" && first != "/Y") ShowInstructions();
  xbd::SystemRecord206 system = xbd::UpgradeSystemFile();
  xbd::UpgradeUserFile(system.FlagOneLevel);
}
