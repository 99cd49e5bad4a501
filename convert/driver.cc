#include "convert/driver.h"

#include "convert/conversion_steps.h"
#include "convert/convert_run.h"
#include "convert/log_message.h"
#include "convert/main_directory_check.h"
#include "convert/screens.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/dos_path.h"

namespace xbd::convert {

int RunConvert(BoardDisk& disk, Console& console) {
  ConvertRun run(disk, console);
  WriteWarningScreen(console);
  if (AskToStop(console)) return 0;  // nothing on disk has been touched
  console.WriteLine();
  console.WriteLine();
  console.WriteLine();

  MainDirectoryCheck check = CheckMainDirectory(disk);
  switch (check.outcome) {
    case MainDirectoryCheck::Outcome::NotMainDirectory:
      TellWhyNotOpened(disk, "BOARD.XBD");
      WriteNotInMainDirectory(console, check.resultCode);
      CountError(run.log);
      return run.log.ErrorCount;
    case MainDirectoryCheck::Outcome::AlreadyConverted:
      WriteAlreadyConverted(console);
      return 1;
    case MainDirectoryCheck::Outcome::BeforeRecast:
      WriteWrongStage(console, check.refusal);
      return 1;
    case MainDirectoryCheck::Outcome::MainDirectory:
      break;
  }

  {
    // The operator has answered; nothing else touches the board's files
    // until the steps are done, and the steps resolve thousands of names.
    TrustedDirectories trusted(disk);
    RunConversionSteps(run);
  }
  WriteAllDone(console);
  if (run.log.ErrorCount != 0)
    WriteErrorsScreen(console);
  else
    WriteSuccessScreens(run);
  console.WriteLine();
  console.WriteLine();
  return run.log.ErrorCount;
}

}  // namespace xbd::convert
