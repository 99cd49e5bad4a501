// USERMEND: puts the ten UserExtraBytes of every user in USER.XBD into
// their fixed state. Element 1 becomes 1, element 2 records whether the
// user's UserSwitchC is set (3) or not (2), elements 3..10 become 0. Each
// record is read and written back whole, so every other byte stays as it
// was, and a second run leaves the file as the first one did.
//
// Stores are unchecked here, as in BRDMEND and CONVERT.
#include <cstdint>
#include <string>

#include "layouts/user_record_206.h"
#include "patches/programs.h"
#include "patches/user_file_layout.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/failure.h"
#include "records/program_run.h"
#include "records/record_file.h"
#include "records/stable_storage.h"
#include "records/usage.h"
#include "rehearsal/program_board_disk.h"

namespace {

using namespace xbd;

void RepairExtraBytes(UserRecord206& user) {
  for (Byte& element : user.UserExtraBytes) element = 0;
  user.UserExtraBytes[0] = 1;                                // element 1
  user.UserExtraBytes[1] = user.UserSwitchC.test() ? 3 : 2;  // element 2
}

}  // namespace

constexpr const char* kUsage =
    "Usage: xbd-usermend [--dry-run]\n"
    "\n"
    "Repairs USER.XBD in the current directory at once, in place: the ten\n"
    "bytes of UserExtraBytes (offsets 926 to 935) of every user record are\n"
    "set to their fixed state. Nothing else changes. Take a backup first.\n";

constexpr ProgramUsage kProgram = {"xbd-usermend", kUsage};

int xbd::RunXbdUsermend(ProgramRun& run) {
  Console& console = run.console();
  const bool dryRun = ReadCommandLineWithoutArguments(console, run.argc(), run.argv(), kProgram);
  console.WriteLine();

  BoardDisk& disk = MakeBoardDisk(run, kProgram, dryRun);
  RecordFile users(disk);
  if (users.OpenExisting("USER.XBD", kUserRecord206Size) != code::kOk) {
    TellWhyNotOpened(disk, "USER.XBD");
    console.WriteLine();
    console.Bell(2);
    console.WriteLine("USER.XBD not found!  Run from \\XBD directory.");
    EndProgram(console, exit_status::kNotDone);
  }
  if (const std::string refusal = OtherUserLayoutRefusal(disk, "USER.XBD"); !refusal.empty()) {
    console.WriteLine(refusal);
    EndProgram(console, exit_status::kNotDone);
  }

  std::int32_t fileCount = 0;
  Checked(users.Count(fileCount));
  // A 16-bit record count, narrowed without a check like every store here.
  const auto count = static_cast<std::int16_t>(fileCount);

  UserRecord206 user;
  for (std::int16_t n = 0; n < count; ++n) {
    Checked(users.Seek(n));
    Checked(users.Read(&user));
    RepairExtraBytes(user);
    Checked(users.Seek(n));
    Checked(users.Write(&user));
    console.WriteProgress(n + 1);
  }
  Checked(users.Close());
  // On disk before the operator is told it is done.
  Checked(SyncFileSystem(disk, "USER.XBD"));

  console.WriteLine();
  console.Bell();
  console.WriteLine("Done.");
  EndProgram(console, exit_status::kDone);
}
