// HASHUSER: lifts the user file to version 2.14 by replacing every stored
// password with its hashed form (see hash_password.h), record by record,
// in place. It must run exactly once on a file: a second run would hash
// the hashed forms again.
//
// The user file is opened and closed again for every single read and
// write (UserRecordAccess). Every whole-number value stored is range
// checked: a value outside its type ends the program with code 201.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "layouts/user_record_206.h"
#include "patches/hash_password.h"
#include "patches/user_file_layout.h"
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

namespace {

using namespace xbd;

// The user file, by the name chosen at the start, for every opening.
struct UserFile {
  explicit UserFile(Disk& disk) : file(disk) {}
  RecordFile file;
  std::string name;
};

int OpenUserFile(UserFile& users) { return users.file.OpenExisting(users.name, kUserRecord206Size); }

[[noreturn]] void AbortUpgrade() {
  Bell(3);
  WriteLine();
  WriteLine("Upgrade not complete!");
  WriteLine();
  WriteLine("Please restore USER.XBD with your backup copy and run HASHUSER again.");
  WriteLine();
  EndProgram(0);
}

// The record count, or -1 when the file cannot be opened.
std::int16_t CountUserRecords(UserFile& users) {
  if (OpenUserFile(users) != code::kOk) return -1;
  std::int32_t fileCount = 0;
  Checked(users.file.Count(fileCount));
  const auto count = RangeChecked<std::int16_t>(fileCount);
  Checked(users.file.Close());
  return count;
}

enum class AccessMode { Read, Write };

// Reads record n into `user` or writes `user` as record n, opening and
// closing the file around it. A record number outside the file (for a
// write: beyond the record just after the last) reads or writes nothing.
void UserRecordAccess(UserFile& users, AccessMode mode, UserRecord206& user, std::int16_t n) {
  if (OpenUserFile(users) != code::kOk) AbortUpgrade();
  std::int32_t fileCount = 0;
  Checked(users.file.Count(fileCount));
  auto limit = RangeChecked<std::int16_t>(fileCount);
  if (mode == AccessMode::Write) limit = RangeChecked<std::int16_t>(limit + 1);
  if (n >= 0 && n < limit) {
    if (users.file.Seek(n) != code::kOk) AbortUpgrade();
    const int result = mode == AccessMode::Read ? users.file.Read(&user) : users.file.Write(&user);
    if (result != code::kOk) AbortUpgrade();
  }
  Checked(users.file.Close());
}

// Only the password field changes; the bytes after the new text are zero.
void HashStoredPassword(UserRecord206& user) {
  const std::string hashed = HashPassword(user.UserPassword.view());
  std::memset(user.UserPassword.chars, 0, sizeof user.UserPassword.chars);
  user.UserPassword = hashed;
}

// --hash TEXT: the form that HASHUSER would store for the password TEXT,
// as the user record holds it (its first 8 characters), and nothing
// else; no file is touched. With a board that already stores hashed
// passwords and one password the operator knows, it shows whether the
// constants are the board software's.
[[noreturn]] void ShowHashedForm(int argc, char** argv) {
  if (argc < 3) {
    WriteLine("Usage: xbd-hashuser --hash TEXT");
    EndProgram(2);
  }
  decltype(UserRecord206::UserPassword) password;
  std::memset(&password, 0, sizeof password);
  password = argv[2];
  WriteLine(HashPassword(password.view()));
  EndProgram(0);
}

void ShowHelp() {
  WriteLine("This program must be used if you have run versions of XBD");
  WriteLine("prior to version 2.14.  Do NOT run it more than once!");
  WriteLine();
}

void ShowCannotOpen() {
  WriteLine("Cannot open userfile!");
  WriteLine();
  WriteLine("Either run the program from your Main XBD directory or");
  WriteLine("enter the program name followed by the full pathname of");
  WriteLine("USER.XBD (example:  HASHUSER C:\\XBD\\USER.XBD).");
  WriteLine();
}

void ShowMakeBackup() {
  WriteLine();
  WriteLine("Please make a backup of USER.XBD and then run HASHUSER again.");
  WriteLine();
}

void ShowComplete() {
  WriteLine();
  WriteLine("Upgrade complete!");
  WriteLine();
  WriteLine("Please do not run this program again, unless you have to restore");
  WriteLine("a backup copy of USER.XBD dated prior to today.");
  WriteLine();
  WriteLine("To avoid future confusion, COPY USER.XBD USER.214 now, which");
  WriteLine("will give you a compatible backup user file and you can");
  WriteLine("then DELETE HASHUSER.EXE to make sure you do not accidently");
  WriteLine("run it again.");
  WriteLine();
}

}  // namespace

int main(int argc, char** argv) {
  StartProgram();
  // "--dry-run [path]": the path, if any, is the parameter after it.
  const bool dryRun = TakeDryRun(argc, argv);
  // The version line alone, without the empty line that starts a run.
  if (AsksForVersion(argc, argv)) ShowVersion("xbd-hashuser");
  if (argc >= 2 && std::string_view(argv[1]) == "--hash") ShowHashedForm(argc, argv);
  WriteLine();

  // Only the first parameter counts: none, a request for help, or the
  // path of the user file. The first opening only proves that the file
  // can be opened; CountUserRecords opens it anew.
  ProgramDisk disk(dryRun ? &WriteRehearsalSummary : nullptr);
  TellCausesAs(disk.disk(), "xbd-hashuser");
  UserFile users(disk.disk());
  if (argc < 2) {
    users.name = "USER.XBD";
    if (OpenUserFile(users) != code::kOk) {
      TellWhyNotOpened(disk.disk(), users.name);
      WriteLine("Format HASHUSER <drive\\path\\USER.XBD>");
      EndProgram(0);
    }
  } else {
    const std::string_view parameter = argv[1];
    // "--help" and "-h" are how Linux asks for what "?" asks for on DOS.
    if (parameter.find('?') != std::string_view::npos || AsksForHelp(argc, argv)) {
      ShowHelp();
      // "?" shows the lines of old; Linux's own ways of asking add the rest.
      if (AsksForHelp(argc, argv)) ShowUsage(kDryRunUsage);
      EndProgram(0);
    }
    users.name = std::string(parameter);
    if (OpenUserFile(users) != code::kOk) {
      TellWhyNotOpened(disk.disk(), users.name);
      ShowCannotOpen();
      EndProgram(0);
    }
  }

  if (const std::string refusal = OtherUserLayoutRefusal(disk.disk(), users.name); !refusal.empty()) {
    WriteLine(refusal);
    WriteLine();
    EndProgram(0);
  }

  const std::int16_t count = CountUserRecords(users);

  Write("Did you just make a backup copy of your user file? ");
  if (!IsYes(ReadLine())) {
    ShowMakeBackup();
    EndProgram(0);
  }

  // The file opened at the start but not when counting: nothing can be
  // upgraded, and "Upgrade complete!" would report a failure as success.
  if (count < 0) AbortUpgrade();

  UserRecord206 user;
  for (std::int16_t n = 0; n < count; ++n) {
    UserRecordAccess(users, AccessMode::Read, user, n);
    HashStoredPassword(user);
    UserRecordAccess(users, AccessMode::Write, user, n);
    WriteProgress(RangeChecked<std::int16_t>(n + 1));
  }

  // On disk before the operator is told the upgrade is complete.
  Checked(SyncFileSystem(disk.disk(), users.name));
  ShowComplete();
  EndProgram(0);
}
