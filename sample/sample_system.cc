/*
 * Makes the board's single system record and writes it in the layout of the chosen version.
 * SampleSystemPre206 fills the old layout from one random stream, the board's options and the
 * context; UpgradedSystem carries that record into the 2.06 layout without drawing anything.
 * WriteSystemFile makes the old record in either case, so two boards that differ in version alone
 * describe the same system.
 */
#include "sample/sample_system.h"

#include <string>

namespace xbd::sample {
namespace {

// Takes exactly one draw per call, like Small, so each call moves the shared stream on by one
// step.
Boolean Flag(SampleRandom& random) {
  Boolean b;
  b.set(random.Percent(50));
  return b;
}

// Both ends are included, so high may be at most 255 for the result to fit a Byte.
Byte Small(SampleRandom& random, int high) { return static_cast<Byte>(random.Between(0, high)); }

}  // namespace

// The order of the statements is part of the result: a draw added or moved here changes the fields
// drawn after it for the same seed.
SystemRecordPre206 SampleSystemPre206(const SampleContext& board) {
  SampleRandom random(board.seed(), Stream::System, 1);
  static constexpr const char* kBoardNames[] = {"Castle",     "Lighthouse", "Harbor",
                                                "Crossroads", "Outpost",    "Keep"};
  // Picked once and reused in TextD and TextH, so the greetings name the same board as TextA: "The
  // Harbor BBS" gives "Welcome to The Harbor BBS! ...".
  const std::string boardName = std::string("The ") + random.Pick(kBoardNames) + " BBS";
  SystemRecordPre206 s;
  ZeroRecord(s);
  s.TextA = boardName;
  s.TextB = board.UserName(1);  // the sysop
  s.TextC = "COM1";
  s.FlagA = Flag(random);
  s.IntA = static_cast<std::int16_t>(random.Between(1, 4));  // nodes
  // UpgradedSystem copies none of the Unread bytes, here or further down, so their values leave no
  // trace in the 2.06 record.
  s.Unread70[0] = Small(random, 255);
  s.Unread70[1] = Small(random, 255);
  static constexpr std::int16_t kRates[] = {-1, 2400, 9600, 14400};
  // The -1 among the rates matters for the upgrade: widened with its sign it stays -1, widened as
  // unsigned it would become 65535.
  s.LongA = random.Pick(kRates);
  s.TextD = "Welcome to " + boardName + "! Online since 1989.";
  s.TextE = "SPRINGFIELD, IL";
  s.TextF = "(217) 555-" + std::to_string(random.Between(1000, 9999));
  s.ByteC = Small(random, 15);
  // Above 32767, so it needs the unsigned word; a signed 16-bit field could not hold it.
  s.WordA = 38400;                                               // the fastest port rate
  s.WordB = static_cast<std::uint16_t>(random.Between(30, 90));  // minutes a call
  s.FlagC = Flag(random);
  // The largest count that this signed field can hold is 32767, which is also kMaxUsers.
  s.IntB = static_cast<std::int16_t>(board.users());
  // Counts free and "$" areas as well, just as WriteMessageAreas writes a record for each of them.
  s.IntC = static_cast<std::int16_t>(board.options().areas);
  s.ByteD = Small(random, 1);
  for (Byte& b : s.Unread208) b = Small(random, 255);
  s.FlagF = Flag(random);
  s.FlagO = Flag(random);
  s.FlagG = Flag(random);
  s.FlagE = Flag(random);
  s.TwinByteA1 = Small(random, 15);  // colours
  s.TwinByteB1 = Small(random, 15);
  s.TwinByteA2 = Small(random, 15);
  s.TwinByteB2 = Small(random, 15);
  s.TwinTextA = "ATS0=0 V1 X4 &C1 &D2";
  s.TwinTextB = "ATDT";
  s.ByteE = Small(random, 9);
  s.ByteF = Small(random, 9);
  s.FlagH = Flag(random);
  s.FlagI = Flag(random);
  s.FlagJ = Flag(random);
  s.ByteG = Small(random, 20);
  s.FlagD = Flag(random);
  s.FlagK = Flag(random);
  s.FlagL = Flag(random);
  s.IntD = static_cast<std::int16_t>(random.Between(0, 1000));
  s.ByteH = Small(random, 20);
  s.ByteI = Small(random, 20);
  s.TextG = "Please hang up now if you do not agree to the board rules.";
  s.SectionBitTwo = Flag(random);
  s.TextH = "Thank you for calling " + boardName + ". Come back soon!";
  s.TwinByteC = Small(random, 3);
  s.FlagB = Flag(random);
  s.FlagM = Flag(random);
  s.Unread438[0] = Small(random, 255);
  s.Unread438[1] = Small(random, 255);
  s.FlagN = Flag(random);
  s.SectionBitOne = Flag(random);
  s.ByteJ = Small(random, 10);
  // Taken from the context and not drawn here, because the other files of the board depend on the
  // same value.
  s.FlagOneLevel = board.flagOneLevel();
  s.ByteK = Small(random, 10);
  s.ByteL = Small(random, 10);
  s.ByteM = Small(random, 10);
  s.TextI = "Bulletins are in BULLETIN.TXT";
  // These two are the very strings under which WriteMessageAreas and WriteFileSections create
  // their files, so the record leads to them.
  s.MessagePath = board.options().messagePath;
  s.FileSectionPath = board.options().fileSectionPath;
  s.TextJ = "UPLOAD\\";
  s.TextK = "TEMP\\";
  s.TextL = "WELCOME.ANS";
  s.TextM = "Main Menu";
  s.TextN = "GOODBYE.ANS";
  s.TextO = "File Menu";
  s.TextP = "23:00";
  s.TextQ = "06:00";
  s.FlagP = Flag(random);
  // The values climb from 30 to 120 and start again every ten entries: entry 9 holds 120, entry 10
  // holds 30, entry 29 holds 120.
  for (std::size_t k = 0; k < 30; ++k)
    s.IntTable[k] = static_cast<std::int16_t>(30 + 10 * static_cast<int>(k % 10));  // minutes by level
  s.TextR = "ATZ";
  s.TextS = "ATS0=1";
  s.TextU = "NEWUSER.TXT";
  s.TextT = "ANS";
  static constexpr Byte kDigitCodes[] = {2, 12, 20, 22};
  s.DigitCode = random.Pick(kDigitCodes);
  s.TextV = "BULLETIN.TXT";
  return s;
}

// Each field is carried over by a line of its own. One without a line keeps what ZeroRecord left
// in it, so a field added to both layouts needs a line here as well.
SystemRecord206 UpgradedSystem(const SystemRecordPre206& old) {
  SystemRecord206 s;
  ZeroRecord(s);
  s.TextA = old.TextA.view();
  s.TextB = old.TextB.view();
  s.TextC = old.TextC.view();
  s.FlagA = old.FlagA;
  s.IntA = old.IntA;
  s.LongA = old.LongA.get();  // widened with its sign
  // ByteA and ByteB have no source in the old record, so they get constants.
  s.ByteA = 1;
  s.ByteB = 1;
  s.TextD = old.TextD.view();
  s.TextE = old.TextE.view();
  s.TextF = old.TextF.view();
  s.ByteC = old.ByteC;
  s.IntB = old.IntB;
  s.IntC = old.IntC;
  s.WordA = old.WordA;
  s.WordB = old.WordB;
  s.FlagB = old.FlagB;
  s.FlagC = old.FlagC;
  s.FlagD = old.FlagD;
  s.FlagE = old.FlagE;
  s.ByteD = old.ByteD;
  s.FlagF = old.FlagF;
  s.FlagG = old.FlagG;
  // Both twin blocks share their texts and third byte; each has its own
  // pair of leading bytes.
  for (TwinBlock& twin : s.TwinBlocks) {
    twin.TwinByteC = old.TwinByteC;
    twin.TwinTextA = old.TwinTextA.view();
    twin.TwinTextB = old.TwinTextB.view();
  }
  // The pairs numbered 1 and 2 in the old record go to array elements 0 and 1.
  s.TwinBlocks[0].TwinByteA = old.TwinByteA1;
  s.TwinBlocks[0].TwinByteB = old.TwinByteB1;
  s.TwinBlocks[1].TwinByteA = old.TwinByteA2;
  s.TwinBlocks[1].TwinByteB = old.TwinByteB2;
  s.ByteE = old.ByteE;
  s.ByteF = old.ByteF;
  s.FlagH = old.FlagH;
  s.FlagI = old.FlagI;
  s.FlagJ = old.FlagJ;
  s.ByteG = old.ByteG;
  s.FlagK = old.FlagK;
  s.IntD = old.IntD;
  s.FlagL = old.FlagL;
  s.ByteH = old.ByteH;
  s.ByteI = old.ByteI;
  s.TextG = old.TextG.view();
  s.SectionBitTwo = old.SectionBitTwo;
  s.SectionBitOne = old.SectionBitOne;
  // Must come before the two repair fields at the end, which lie inside this text's space: setting
  // the text after them could overwrite them.
  SetTextH206(s, old.TextH.view());
  s.FlagM = old.FlagM;
  s.FlagN = old.FlagN;
  s.ByteJ = old.ByteJ;
  s.FlagOneLevel = old.FlagOneLevel;
  s.ByteK = old.ByteK;
  s.ByteL = old.ByteL;
  s.ByteM = old.ByteM;
  s.TextI = old.TextI.view();
  s.MessagePath = old.MessagePath.view();
  s.FileSectionPath = old.FileSectionPath.view();
  s.TextJ = old.TextJ.view();
  s.TextK = old.TextK.view();
  s.TextL = old.TextL.view();
  s.TextM = old.TextM.view();
  s.TextN = old.TextN.view();
  s.TextO = old.TextO.view();
  s.TextP = old.TextP.view();
  s.TextQ = old.TextQ.view();
  s.TextR = old.TextR.view();
  s.TextS = old.TextS.view();
  s.TextT = old.TextT.view();
  s.TextU = old.TextU.view();
  s.TextV = old.TextV.view();
  s.DigitCode = old.DigitCode;
  s.FlagO = old.FlagO;
  s.FlagP = old.FlagP;
  for (std::size_t k = 0; k < 30; ++k) s.IntTable[k] = old.IntTable[k];
  // The repair of a 2.25 board: two bytes at the end of the 2.06 TextH.
  s.RepairByte = 255;
  s.RepairFlag.set(true);
  return s;
}

void WriteSystemFile(BoardDirectory& directory, const SampleContext& board) {
  const SystemRecordPre206 old = SampleSystemPre206(board);
  BufferedFile file(directory, "BOARD.XBD");
  // The file gets one record, and its size depends on which of the two layouts is appended.
  if (board.options().version == BoardVersion::V225)
    file.AppendRecord(UpgradedSystem(old));
  else
    file.AppendRecord(old);
}

}  // namespace xbd::sample
