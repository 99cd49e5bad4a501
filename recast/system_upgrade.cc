#include "recast/system_upgrade.h"

#include <cstdint>

#include "layouts/stage_by_size.h"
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

constexpr const char* kBoardFile = "BOARD.XBD";
constexpr const char* kBoardBackup = "BOARD.OLD";

TwinBlock UpgradeTwinBlock(Byte byteA, Byte byteB, const SystemRecordPre206& old) {
  TwinBlock block;
  ZeroRecord(block);
  block.TwinByteA = byteA;
  block.TwinByteB = byteB;
  block.TwinByteC = old.TwinByteC;
  CopyText(block.TwinTextA, old.TwinTextA);
  CopyText(block.TwinTextB, old.TwinTextB);
  return block;
}

// A file of whole 1062-byte (or 920-byte) records has been upgraded
// already. Reading it as a 998-byte record would garble the settings (or
// fail on a file shorter than one), and the run would first delete
// BOARD.OLD and USER.OLD, the only pre-2.06 copies.
[[noreturn]] void RefuseUpgradedBoard(Console& console) {
  console.WriteLine();
  console.WriteLine(
      "BOARD.XBD is already in the 2.06 layout; nothing was changed. Restore BOARD.XBD and "
      "USER.XBD from your backup to run RECAST1 again.");
  EndProgram(console, exit_status::kNotDone);
}

[[noreturn]] void RefuseConvertedBoard(Console& console) {
  console.WriteLine();
  console.WriteLine(
      WrongLayoutLine(kBoardFile, kSystemFileSizes, LayoutEra::V226, ": the board is converted already."));
  EndProgram(console, exit_status::kNotDone);
}

[[noreturn]] void StopOutsideMainDirectory(Console& console) {
  console.WriteLine();
  console.WriteLine("Program must be run from Main XBD Directory!");
  EndProgram(console, exit_status::kNotDone);
}

}  // namespace

SystemRecord206 UpgradeSystemRecord(const SystemRecordPre206& old) {
  SystemRecord206 r;
  ZeroRecord(r);
  CopyText(r.TextA, old.TextA);
  CopyText(r.TextB, old.TextB);
  CopyText(r.TextC, old.TextC);
  r.FlagA = CheckedBoolean(old.FlagA.raw);
  r.IntA = old.IntA;
  r.LongA = static_cast<std::int32_t>(old.LongA.get());  // sign-extended
  r.ByteA = 1;
  r.ByteB = 1;
  CopyText(r.TextD, old.TextD);
  CopyText(r.TextE, old.TextE);
  CopyText(r.TextF, old.TextF);
  r.ByteC = old.ByteC;
  r.IntB = old.IntB;
  r.IntC = old.IntC;
  r.WordA = old.WordA;
  r.WordB = old.WordB;
  r.FlagB = CheckedBoolean(old.FlagB.raw);
  r.FlagC = CheckedBoolean(old.FlagC.raw);
  r.WordC = 0;
  r.FlagD = CheckedBoolean(old.FlagD.raw);
  r.FlagE = CheckedBoolean(old.FlagE.raw);
  r.ByteD = old.ByteD;
  r.FlagF = CheckedBoolean(old.FlagF.raw);
  r.FlagG = CheckedBoolean(old.FlagG.raw);
  r.TwinBlocks[0] = UpgradeTwinBlock(old.TwinByteA1, old.TwinByteB1, old);
  r.TwinBlocks[1] = UpgradeTwinBlock(old.TwinByteA2, old.TwinByteB2, old);
  r.ByteE = old.ByteE;
  r.ByteF = old.ByteF;
  for (Byte& element : r.ByteTable) element = 0;
  r.FlagH = CheckedBoolean(old.FlagH.raw);
  r.FlagI = CheckedBoolean(old.FlagI.raw);
  r.FlagJ = CheckedBoolean(old.FlagJ.raw);
  r.ByteG = old.ByteG;
  r.FlagK = CheckedBoolean(old.FlagK.raw);
  r.IntD = old.IntD;
  r.FlagL = CheckedBoolean(old.FlagL.raw);
  r.ByteH = old.ByteH;
  r.ByteI = old.ByteI;
  CopyText(r.TextG, old.TextG);
  r.SectionBitTwo = CheckedBoolean(old.SectionBitTwo.raw);
  r.SectionBitOne = CheckedBoolean(old.SectionBitOne.raw);
  SetTextH206(r, old.TextH.view());  // the 2.06 string[73] over bytes 425..498
  r.FlagM = CheckedBoolean(old.FlagM.raw);
  r.FlagN = CheckedBoolean(old.FlagN.raw);
  r.ByteJ = old.ByteJ;
  r.FlagOneLevel = old.FlagOneLevel;
  r.ByteK = old.ByteK;
  r.ByteL = old.ByteL;
  r.ByteM = old.ByteM;
  CopyText(r.TextI, old.TextI);
  CopyText(r.MessagePath, old.MessagePath);
  CopyText(r.FileSectionPath, old.FileSectionPath);
  CopyText(r.TextJ, old.TextJ);
  CopyText(r.TextK, old.TextK);
  r.ByteN = 0;
  CopyText(r.TextL, old.TextL);
  CopyText(r.TextM, old.TextM);
  r.ByteO = 0;
  CopyText(r.TextN, old.TextN);
  CopyText(r.TextO, old.TextO);
  CopyText(r.TextP, old.TextP);
  CopyText(r.TextQ, old.TextQ);
  CopyText(r.TextR, old.TextR);
  CopyText(r.TextS, old.TextS);
  CopyText(r.TextT, old.TextT);
  CopyText(r.TextU, old.TextU);
  CopyText(r.TextV, old.TextV);
  r.DigitCode = old.DigitCode;
  r.FlagO = CheckedBoolean(old.FlagO.raw);
  r.WordD = 0;
  r.FlagP = CheckedBoolean(old.FlagP.raw);
  for (int k = 0; k < 30; ++k) r.IntTable[k] = old.IntTable[k];
  return r;
}

SystemRecord206 UpgradeSystemFile(BoardDisk& disk, Console& console) {
  // Everything that can stop the program happens while BOARD.XBD is only
  // being read, so a stop leaves BOARD.XBD and an earlier BOARD.OLD as
  // they were. Only then is the old backup removed and the file replaced.
  RecordFile board(disk);
  if (board.OpenExisting(kBoardFile, 1) != code::kOk) {
    TellWhyNotOpened(disk, kBoardFile);
    StopOutsideMainDirectory(console);
  }
  std::int32_t bytes = 0;
  Checked(board.Count(bytes));  // one-byte records: the count is the size
  Checked(board.Close());
  switch (EraBySize(kSystemFileSizes, bytes, LayoutEra::Pre206)) {
    case LayoutEra::V206To225:
      RefuseUpgradedBoard(console);
    case LayoutEra::V226:
      RefuseConvertedBoard(console);
    default:
      break;  // a damaged size fails at the read below, as it always did
  }

  SystemRecordPre206 old;
  Checked(board.OpenExisting(kBoardFile, kSystemRecordPre206Size));
  Checked(board.Seek(0));
  Checked(board.Read(&old));
  Checked(board.Close());
  SystemRecord206 upgraded = UpgradeSystemRecord(old);

  RemoveEarlierBackup(disk, kBoardBackup, kSystemRecordPre206Size);
  Checked(board.Rename(kBoardBackup));
  RecordFile fresh(disk);
  Checked(fresh.Create(kBoardFile, kSystemRecord206Size));
  Checked(fresh.Seek(0));
  Checked(fresh.Write(&upgraded));
  Checked(fresh.Close());
  // BOARD.OLD and the new BOARD.XBD on disk before the step says so.
  Checked(SyncFileSystem(disk, kBoardFile));
  console.WriteLine("BOARD.XBD converted");
  return upgraded;
}

}  // namespace xbd
