#include "recast/user_upgrade.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "recast/earlier_backup.h"
#include "records/causes.h"
#include "records/console.h"
#include "records/exit_status.h"
#include "records/failure.h"
#include "records/range_check.h"
#include "records/record_file.h"
#include "records/stable_storage.h"

namespace xbd {
namespace {

constexpr const char* kUserFile = "USER.XBD";
constexpr const char* kUserBackup = "USER.OLD";

// The one-character codes that the 2.06 board still knows.
constexpr std::string_view kKnownLetters = "ABCDFGHIJLMNOPRSTUWXZ*1";

// The old code byte: 30..36 stand for the seven 2.06 choices in another
// order; everything else has no 2.06 choice.
Byte RemapUserChoice(Byte code) {
  static constexpr Byte kChoiceFor[7] = {4, 1, 2, 6, 5, 7, 3};  // for 30..36
  if (code < 30 || code > 36) return 0;
  return kChoiceFor[code - 30];
}

std::string KeepKnownLetters(std::string_view letters) {
  std::string kept;
  for (char c : letters)
    if (kKnownLetters.find(c) != std::string_view::npos) kept += c;
  return kept;
}

// Every user gains one "I" right after the first "H" (in front when there
// is none), and a "1" at the end when the level reaches flagOneLevel.
// The 20-character field cuts whatever does not fit.
void AddLettersB(String<20>& to, std::string_view letters, bool reachesFlagOne) {
  std::size_t h = letters.find('H');
  std::size_t at = h == std::string_view::npos ? 0 : h + 1;
  to.assign(std::string(letters.substr(0, at)) + "I" + std::string(letters.substr(at)));
  if (reachesFlagOne) to.assign(to.str() + "1");
}

[[noreturn]] void StopWithoutUsers(Console& console) {
  // BOARD.XBD is converted by now, so the operator must learn that the
  // upgrade is not complete.
  console.WriteLine("USER.XBD could not be opened; the users were not converted.");
  EndProgram(console, exit_status::kNotDone);
}

}  // namespace

UserRecord206 UpgradeUserRecord(const UserRecordPre206& old, Byte flagOneLevel) {
  UserRecord206 r;
  ZeroRecord(r);
  r.UserIntA = old.UserIntA;
  CopyText(r.UserTextA, old.UserTextA);
  CopyText(r.UserTextB, old.UserTextB);
  CopyText(r.UserPassword, old.UserPassword);
  CopyText(r.UserTextC, old.UserTextC);
  CopyText(r.UserTextD, old.UserTextD);
  CopyText(r.UserTextE, old.UserTextE);
  CopyText(r.UserTextF, old.UserTextF);
  r.UserLongA = old.UserLongA;
  r.UserByteA = old.UserByteA;
  for (int i = 0; i < 11; ++i) CopyText(r.UserTextSlots[i], old.UserTextSlots[i]);
  for (int i = 0; i < 99; ++i) {
    r.UserByteTableA[i] = old.UserByteTableA[i];
    r.UserIntTable[i] = old.UserIntTable[i];
    r.UserByteTableB[i] = old.UserByteTableB[i];
  }
  r.UserSwitchA = CheckedBoolean(old.UserSwitchA.raw);
  r.UserSwitchB = CheckedBoolean(old.UserSwitchB.raw);
  r.UserChoice = RemapUserChoice(old.UserChoiceCode);
  r.UserLevel = old.UserLevel;
  r.UserByteB = old.UserByteB;
  r.UserByteC = old.UserByteC;
  r.UserSwitchC.set(old.UserMarkByte == 1);
  r.UserSwitchD.set(true);
  r.UserByteD = old.UserByteD;
  r.UserByteE = old.UserByteE;
  r.UserByteF = old.UserByteF;
  r.UserSelector = old.UserSelector;
  r.UserDigitCode = old.UserDigitCode;
  r.UserSwitchE = CheckedBoolean(old.UserSwitchE.raw);
  r.UserIntB = old.UserIntB;
  r.UserByteG = old.UserByteG;
  r.UserSwitchF = CheckedBoolean(old.UserSwitchF.raw);
  r.UserIntC = old.UserIntC;
  r.UserIntD = old.UserIntD;
  r.UserLongB = old.UserLongB;
  r.UserLongC = old.UserLongC;
  r.UserByteH = old.UserByteH;
  r.UserLettersA.assign(KeepKnownLetters(old.UserLettersA.view()));
  AddLettersB(r.UserLettersB, old.UserLettersB.view(), old.UserLevel >= flagOneLevel);
  r.UserIntE = old.UserIntE;
  r.UserLongD = old.UserLongD;
  r.UserLongE = old.UserLongE;
  r.UserLongF = old.UserLongF;
  for (Byte& element : r.UserExtraBytes) element = 0;
  return r;
}

void UpgradeUserFile(BoardDisk& disk, Console& console, Byte flagOneLevel) {
  // USER.XBD is opened before an old USER.OLD is removed, so that a board
  // without a user file keeps the backup of an earlier run.
  RecordFile old(disk);
  if (old.OpenExisting(kUserFile, kUserRecordPre206Size) != code::kOk) {
    TellWhyNotOpened(disk, kUserFile);
    StopWithoutUsers(console);
  }
  RemoveEarlierBackup(disk, kUserBackup, kUserRecordPre206Size);
  // A file is renamed closed; the old records are then read as USER.OLD.
  Checked(old.Close());
  Checked(old.Rename(kUserBackup));
  Checked(old.OpenExisting(kUserBackup, kUserRecordPre206Size));
  RecordFile fresh(disk);
  Checked(fresh.Create(kUserFile, kUserRecord206Size));
  std::int32_t records = 0;
  Checked(old.Count(records));
  const std::int16_t count = RangeChecked<std::int16_t>(records);

  for (std::int16_t n = 0; n < count; ++n) {
    UserRecordPre206 before;
    Checked(old.Seek(n));
    Checked(old.Read(&before));
    UserRecord206 after = UpgradeUserRecord(before, flagOneLevel);
    Checked(fresh.Seek(n));
    Checked(fresh.Write(&after));
    console.WriteProgress(n + 1);
  }
  Checked(fresh.Close());
  Checked(old.Close());
  // USER.OLD and the new USER.XBD on disk before the step says so.
  Checked(SyncFileSystem(disk, kUserFile));
  console.Write("\r");
  console.WriteLine("USER.XBD converted");
  console.WriteLine();
  EndProgram(console, exit_status::kDone);
}

}  // namespace xbd
