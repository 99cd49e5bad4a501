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
#include <optional>
#include <string>
#include <string_view>

#include "layouts/user_record_206.h"
#include "patches/hash_password.h"
#include "patches/programs.h"
#include "patches/user_file_layout.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "records/program_run.h"
#include "records/range_check.h"
#include "records/record_file.h"
#include "records/stable_storage.h"
#include "records/usage.h"
#include "records/version.h"
#include "rehearsal/program_board_disk.h"

namespace {

using namespace xbd;

// The user file, by the name chosen at the start, for every opening, and
// the run's console, where a failed opening ends the upgrade.
struct UserFile {
  UserFile(BoardDisk& disk, Console& console) : file(disk), console(console) {}
  RecordFile file;
  std::string name;
  Console& console;
};

int OpenUserFile(UserFile& users) { return users.file.OpenExisting(users.name, kUserRecord206Size); }

[[noreturn]] void AbortUpgrade(Console& console) {
  console.Bell(3);
  console.WriteLine();
  console.WriteLine("Upgrade not complete!");
  console.WriteLine();
  console.WriteLine("Please restore USER.XBD with your backup copy and run HASHUSER again.");
  console.WriteLine();
  EndProgram(console, exit_status::kNotDone);
}

// What HASHUSER stores: 1 to 8 decimal digits (empty stays empty).
bool LooksHashed(std::string_view password) {
  for (char c : password)
    if (c < '0' || c > '9') return false;
  return true;
}

struct UserFileSurvey {
  std::int16_t count = -1;  // -1 when the file cannot be opened
  // Every non-empty password is made of digits only, and one at least is
  // not empty: the file has most likely been through HASHUSER already.
  bool looksHashed = false;
};

// Counts the records and reads them in the same opening, only until a
// password that HASHUSER cannot have left: on an unhashed file that is
// mostly the first record, so a normal run costs one read more.
UserFileSurvey SurveyUserRecords(UserFile& users) {
  UserFileSurvey survey;
  if (OpenUserFile(users) != code::kOk) return survey;
  std::int32_t fileCount = 0;
  Checked(users.file.Count(fileCount));
  survey.count = RangeChecked<std::int16_t>(fileCount);
  bool anyPassword = false;
  bool allHashed = true;
  UserRecord206 user;
  for (std::int16_t n = 0; n < survey.count && allHashed; ++n) {
    Checked(users.file.Read(&user));
    const std::string_view password = user.UserPassword.view();
    anyPassword = anyPassword || !password.empty();
    allHashed = LooksHashed(password);
  }
  survey.looksHashed = anyPassword && allHashed;
  Checked(users.file.Close());
  return survey;
}

// A USER.214 in the directory of the user file: the copy that the
// completion screen asks for, a sign of an earlier run.
bool HasCopyBeside(BoardDisk& disk, const std::string& userFile, std::string& copyName) {
  std::string directory;
  std::string last;
  SplitDosName(userFile, &directory, &last);
  copyName = directory + "USER.214";
  const HostPath copy = ResolveDosPath(disk, copyName);
  return copy.code == 0 && copy.exists;
}

// Asked before the backup question; anything but yes stops with nothing
// changed, and so does the end of input.
void AskToHashAgain(BoardDisk& disk, Console& console, const std::string& userFile) {
  console.WriteLine("Every password in " + userFile + " is made of digits only, as HASHUSER leaves them:");
  console.WriteLine("HASHUSER has most likely run on this file already, and passwords hashed");
  console.WriteLine("twice let no user log in.");
  if (std::string copyName; HasCopyBeside(disk, userFile, copyName))
    console.WriteLine(copyName + " lies beside it: the copy that HASHUSER asks for after a run.");
  console.Write("Hash the passwords again? ");
  std::string answer;
  if (console.ReadAnswer(answer) && IsYes(answer)) return;
  console.WriteLine();
  console.WriteLine("Nothing was changed.");
  console.WriteLine();
  EndProgram(console, exit_status::kNotDone);
}

enum class AccessMode { Read, Write };

// Reads record n into `user` or writes `user` as record n, opening and
// closing the file around it. A record number outside the file (for a
// write: beyond the record just after the last) reads or writes nothing.
void UserRecordAccess(UserFile& users, AccessMode mode, UserRecord206& user, std::int16_t n) {
  if (OpenUserFile(users) != code::kOk) AbortUpgrade(users.console);
  std::int32_t fileCount = 0;
  Checked(users.file.Count(fileCount));
  auto limit = RangeChecked<std::int16_t>(fileCount);
  if (mode == AccessMode::Write) limit = RangeChecked<std::int16_t>(limit + 1);
  if (n >= 0 && n < limit) {
    if (users.file.Seek(n) != code::kOk) AbortUpgrade(users.console);
    const int result = mode == AccessMode::Read ? users.file.Read(&user) : users.file.Write(&user);
    if (result != code::kOk) AbortUpgrade(users.console);
  }
  Checked(users.file.Close());
}

// Only the password field changes; the bytes after the new text are zero.
void HashStoredPassword(UserRecord206& user) {
  const std::string hashed = HashPassword(user.UserPassword.view());
  std::memset(user.UserPassword.chars, 0, sizeof user.UserPassword.chars);
  user.UserPassword = hashed;
}

constexpr const char* kUsage =
    "Usage: xbd-hashuser [--dry-run] [PATH] | --hash TEXT\n"
    "\n"
    "Lifts the user file to version 2.14 of XBD: replaces the password of\n"
    "every user with its hashed form, record by record, in place. PATH is\n"
    "the user file (USER.XBD in the current directory when it is left out).\n"
    "It asks whether a backup was made before it changes anything. Run it\n"
    "only once on a file: a second run hashes the hashed forms again. An\n"
    "argument holding \"?\" shows the program's own lines of help.\n"
    "\n"
    "--hash TEXT shows the form that would be stored for the password TEXT,\n"
    "and touches no file.\n";

constexpr ProgramUsage kProgram = {"xbd-hashuser", kUsage};

// --hash TEXT: the form that HASHUSER would store for the password TEXT,
// as the user record holds it (its first 8 characters), and nothing
// else; no file is touched. With a board that already stores hashed
// passwords and one password the operator knows, it shows whether the
// constants are the board software's.
[[noreturn]] void ShowHashedForm(Console& console, int argc, char** argv) {
  if (argc < 3) RefuseCommandLine(console, kProgram, "--hash needs the password to hash after it.");
  if (argc > 3) RefuseArgumentAfter(console, kProgram, argv[2], argv[3]);
  decltype(UserRecord206::UserPassword) password;
  std::memset(&password, 0, sizeof password);
  password = argv[2];
  console.WriteLine(HashPassword(password.view()));
  EndProgram(console, exit_status::kDone);
}

// The help of old, after the line that starts every run.
[[noreturn]] void ShowHelp(Console& console) {
  console.WriteLine();
  console.WriteLine("This program must be used if you have run versions of XBD");
  console.WriteLine("prior to version 2.14.  Do NOT run it more than once!");
  console.WriteLine();
  EndProgram(console, exit_status::kDone);
}

// The path of the user file from the command line, none for USER.XBD in
// the current directory. Only the first argument counts, as it did on
// DOS, but a second one, or an option that this program does not know, is
// refused rather than passed over: the operator may have meant something
// other than a run. A path stays a path, one that starts with "/" too.
std::optional<std::string> ReadUserFileArgument(Console& console, int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  if (first == "--hash") ShowHashedForm(console, argc, argv);
  const bool known = first == "--version" || first == "--help" || first == "-h";
  const bool holdsQuestionMark = first.find('?') != std::string_view::npos;
  if (!known && !holdsQuestionMark && first.starts_with('-'))
    RefuseCommandLine(console, kProgram, "unknown option \"" + std::string(first) + "\".");
  if (argc > 2) RefuseArgumentAfter(console, kProgram, first, argv[2]);
  if (first == "--version") ShowVersion(console, kProgram.program);
  // "--help" and "-h" are how Linux asks for a usage text; "?" anywhere
  // in the argument (/?, -?) asks for the lines of old.
  if (first == "--help" || first == "-h") ShowUsage(console, kProgram);
  if (holdsQuestionMark) ShowHelp(console);
  return std::string(first);
}

void ShowCannotOpen(Console& console) {
  console.WriteLine("Cannot open userfile!");
  console.WriteLine();
  console.WriteLine("Either run the program from your Main XBD directory or");
  console.WriteLine("enter the program name followed by the full pathname of");
  console.WriteLine("USER.XBD (example:  HASHUSER C:\\XBD\\USER.XBD).");
  console.WriteLine();
}

void ShowMakeBackup(Console& console) {
  console.WriteLine();
  console.WriteLine("Please make a backup of USER.XBD and then run HASHUSER again.");
  console.WriteLine();
}

void ShowComplete(Console& console) {
  console.WriteLine();
  console.WriteLine("Upgrade complete!");
  console.WriteLine();
  console.WriteLine("Please do not run this program again, unless you have to restore");
  console.WriteLine("a backup copy of USER.XBD dated prior to today.");
  console.WriteLine();
  console.WriteLine("To avoid future confusion, COPY USER.XBD USER.214 now, which");
  console.WriteLine("will give you a compatible backup user file and you can");
  console.WriteLine("then DELETE HASHUSER.EXE to make sure you do not accidently");
  console.WriteLine("run it again.");
  console.WriteLine();
}

}  // namespace

int xbd::RunXbdHashuser(ProgramRun& run) {
  // "--dry-run [path]": the path, if any, is the parameter after it.
  Console& console = run.console();
  const bool dryRun = TakeDryRun(console, run.argc(), run.argv(), kProgram);
  const std::optional<std::string> parameter = ReadUserFileArgument(console, run.argc(), run.argv());
  console.WriteLine();

  // The first opening only proves that the file can be opened;
  // CountUserRecords opens it anew.
  BoardDisk& disk = MakeBoardDisk(run, kProgram, dryRun);
  UserFile users(disk, console);
  if (!parameter) {
    users.name = "USER.XBD";
    if (OpenUserFile(users) != code::kOk) {
      TellWhyNotOpened(disk, users.name);
      console.WriteLine("Format HASHUSER <drive\\path\\USER.XBD>");
      EndProgram(console, exit_status::kNotDone);
    }
  } else {
    users.name = *parameter;
    if (OpenUserFile(users) != code::kOk) {
      TellWhyNotOpened(disk, users.name);
      ShowCannotOpen(console);
      EndProgram(console, exit_status::kNotDone);
    }
  }

  if (const std::string refusal = OtherUserLayoutRefusal(disk, users.name); !refusal.empty()) {
    console.WriteLine(refusal);
    console.WriteLine();
    EndProgram(console, exit_status::kNotDone);
  }

  const UserFileSurvey survey = SurveyUserRecords(users);
  if (survey.looksHashed) AskToHashAgain(disk, console, users.name);
  const std::int16_t count = survey.count;

  console.Write("Did you just make a backup copy of your user file? ");
  if (!IsYes(console.ReadLine())) {
    ShowMakeBackup(console);
    EndProgram(console, exit_status::kNotDone);
  }

  // The file opened at the start but not when counting: nothing can be
  // upgraded, and "Upgrade complete!" would report a failure as success.
  if (count < 0) AbortUpgrade(console);

  UserRecord206 user;
  for (std::int16_t n = 0; n < count; ++n) {
    UserRecordAccess(users, AccessMode::Read, user, n);
    HashStoredPassword(user);
    UserRecordAccess(users, AccessMode::Write, user, n);
    console.WriteProgress(RangeChecked<std::int16_t>(n + 1));
  }

  // On disk before the operator is told the upgrade is complete.
  Checked(SyncFileSystem(disk, users.name));
  ShowComplete(console);
  EndProgram(console, exit_status::kDone);
}
