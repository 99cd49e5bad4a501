#include "convert/convert_system_file.h"

#include "convert/log_message.h"
#include "convert/record_loop.h"
#include "convert/set_flag_bit.h"
#include "layouts/system_record_206.h"
#include "layouts/system_record_226.h"

namespace xbd::convert {
namespace {

constexpr std::uint8_t kAlways = 1;  // the mode of a bit that is always set

void CopyTwinBlock(TwinBlock& to, const TwinBlock& from) {
  to.TwinByteA = from.TwinByteA;
  to.TwinByteB = from.TwinByteB;
  to.TwinByteC = from.TwinByteC;
  CopyText(to.TwinTextA, from.TwinTextA);
  CopyText(to.TwinTextB, from.TwinTextB);
}

// BitsF: the two bytes used as flags, and two flags drawn from DigitCode.
Byte DigitAndByteFlags(const SystemRecord206& old) {
  Byte bits = 0;
  SetFlagBit(old.ByteN, 0, bits);
  SetFlagBit(old.ByteO, 1, bits);
  // The last digit and the size are tested separately: 12 sets bit 2 alone, 20 sets bit 3 alone,
  // 22 sets both and 19 neither.
  SetFlagBit(old.DigitCode % 10 == 2, 2, bits);
  SetFlagBit(old.DigitCode >= 20, 3, bits);
  return bits;
}

}  // namespace

// The flag bytes in `rec` must start at 0, because a source byte of 2 toggles its bit: a bit
// already set would end clear.
void BuildSystemRecord(const SystemRecord206& old, SystemRecord226& rec) {
  CopyText(rec.TextA, old.TextA);
  CopyText(rec.TextB, old.TextB);
  CopyText(rec.TextC, old.TextC);
  // Any nonzero FlagA gives 1, even 3 or 255, values that would leave a flag bit clear.
  rec.CodeA = old.FlagA.test() ? 1 : 2;
  rec.IntA = old.IntA;
  rec.LongA = old.LongA;
  rec.ByteA = 1;
  rec.ByteB = 1;
  CopyText(rec.TextD, old.TextD);
  CopyText(rec.TextE, old.TextE);
  CopyText(rec.TextF, old.TextF);
  rec.ByteC = old.ByteC;
  rec.IntB = old.IntB;
  rec.IntC = old.IntC;
  rec.WordA = old.WordA;
  rec.WordB = old.WordB;

  // The raw byte is passed, not its truth value, because SetFlagBit takes it as a mode: 1 and 2
  // end with the bit set, 3 and above with it clear.
  SetFlagBit(old.FlagB.raw, 0, rec.BitsA);
  SetFlagBit(old.FlagC.raw, 1, rec.BitsA);

  SetFlagBit(old.FlagD.raw, 0, rec.BitsB);
  SetFlagBit(old.FlagE.raw, 1, rec.BitsB);
  SetFlagBit(old.FlagF.raw, 2, rec.BitsB);
  SetFlagBit(old.ByteD, 3, rec.BitsB);

  SetFlagBit(old.FlagG.raw, 0, rec.BitsC);
  SetFlagBit(old.FlagH.raw, 1, rec.BitsC);
  SetFlagBit(old.FlagI.raw, 2, rec.BitsC);
  // With bits 3 and 4 fixed, BitsC is at least 8 + 16 = 24, whatever the old flags hold.
  SetFlagBit(kAlways, 3, rec.BitsC);
  SetFlagBit(kAlways, 4, rec.BitsC);

  CopyTwinBlock(rec.TwinBlocks[0], old.TwinBlocks[0]);
  CopyTwinBlock(rec.TwinBlocks[1], old.TwinBlocks[1]);
  rec.ByteE = old.ByteE;
  rec.ByteF = old.ByteF;
  rec.TableByteA = old.ByteTable[0];
  rec.TableByteB = old.ByteTable[1];
  // The first table byte is used twice, here and for TableByteA.
  rec.TableByteC = old.ByteTable[0];
  rec.TextW = "";
  rec.ByteG = old.ByteG;

  SetFlagBit(old.FlagJ.raw, 0, rec.BitsD);
  SetFlagBit(old.FlagK.raw, 1, rec.BitsD);
  SetFlagBit(old.FlagL.raw, 2, rec.BitsD);
  // The order is crossed: SectionBitTwo goes to bit 3 and SectionBitOne to bit 4.
  SetFlagBit(old.SectionBitTwo.raw, 3, rec.BitsD);
  SetFlagBit(old.SectionBitOne.raw, 4, rec.BitsD);

  rec.IntD = old.IntD;
  rec.ByteH = old.ByteH;
  rec.ByteI = old.ByteI;
  CopyText(rec.TextG, old.TextG);
  CopyText(rec.TextH, old.TextH);  // at most 70 characters
  rec.RepairByte = old.RepairByte;

  SetFlagBit(old.RepairFlag.raw, 0, rec.BitsE);
  SetFlagBit(kAlways, 1, rec.BitsE);
  SetFlagBit(old.FlagM.raw, 2, rec.BitsE);
  SetFlagBit(old.FlagN.raw, 3, rec.BitsE);
  SetFlagBit(old.FlagP.raw, 4, rec.BitsE);

  rec.ByteJ = old.ByteJ;
  rec.FlagOneLevel = old.FlagOneLevel;
  rec.ByteK = old.ByteK;
  rec.ByteL = old.ByteL;
  rec.ByteM = old.ByteM;
  CopyText(rec.TextI, old.TextI);
  CopyText(rec.FileSectionPath, old.FileSectionPath);  // as stored
  rec.BitsF = DigitAndByteFlags(old);
  CopyText(rec.TextL, old.TextL);
  rec.ByteP = 0;
  CopyText(rec.TextM, old.TextM);
  CopyText(rec.TextN, old.TextN);
  rec.ByteQ = 0;
  CopyText(rec.TextO, old.TextO);
  CopyText(rec.TextP, old.TextP);
  CopyText(rec.TextQ, old.TextQ);
  CopyText(rec.TextR, old.TextR);
  CopyText(rec.TextS, old.TextS);
  CopyText(rec.TextT, old.TextT);
  CopyText(rec.TextU, old.TextU);
  CopyText(rec.TextV, old.TextV);
  rec.WordD = old.WordD;
  for (std::size_t i = 0; i < 30; ++i) rec.IntTable[i] = old.IntTable[i];
  for (Byte& b : rec.FillTable) b = 255;
  rec.ByteR = 0;
  rec.ByteS = 255;
  rec.ByteT = 255;
  rec.TextX = "";
  rec.TextY = "";
  for (Byte& b : rec.ZeroTable) b = 0;
}

namespace {

// The values that the message and file section steps read; every record
// overwrites them, so a file of several records leaves those of the last.
void KeepBoardWideValues(BoardPaths& paths, const SystemRecord206& old) {
  paths.MessageDir = AsDirectoryPrefix(old.MessagePath.str());
  paths.FileSectionDir = AsDirectoryPrefix(old.FileSectionPath.str());
  paths.sectionFlagOne = old.SectionBitOne.raw;
  paths.sectionFlagTwo = old.SectionBitTwo.raw;
}

}  // namespace

std::string AsDirectoryPrefix(const std::string& path) {
  // An empty path stays empty, so names put behind it remain relative to the current directory; a
  // lone backslash would point them at the root. "MSG" becomes "MSG\", and "MSG\" is unchanged.
  if (path.empty() || path.back() == '\\') return path;
  return path + "\\";
}

BoardPaths ConvertSystemFile(ConvertRun& run, const std::string& fileName, const std::string& oldName) {
  BoardPaths paths;
  ConvertRecordsOf<SystemRecord206, SystemRecord226>(
      run, LogSubject::kBoard, fileName, oldName,
      [&paths](const SystemRecord206& old, SystemRecord226& rec, std::int32_t) {
        BuildSystemRecord(old, rec);
        KeepBoardWideValues(paths, old);
      });
  return paths;
}

}  // namespace xbd::convert
