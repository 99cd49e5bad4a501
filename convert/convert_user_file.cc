#include "convert/convert_user_file.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "convert/log_message.h"
#include "convert/record_loop.h"
#include "convert/set_flag_bit.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"

namespace xbd::convert {
namespace {

constexpr std::uint8_t kAlways = 1;  // the mode of a bit that is always set

// UserIndexTable, the same for every user: element i holds i. Made once
// and copied, where a loop would store it byte by byte for every user.
constexpr auto kIndexTable = [] {
  std::array<Byte, 255> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<Byte>(i + 1);
  return table;
}();

// UserFlagsA: the switches, the first extra byte, and bit 5 always.
Byte SwitchFlags(const UserRecord206& old) {
  Byte bits = 0;
  SetFlagBit(old.UserSwitchA.raw, 0, bits);
  SetFlagBit(old.UserSwitchB.raw, 1, bits);
  SetFlagBit(old.UserSwitchD.raw, 2, bits);
  SetFlagBit(old.UserSwitchE.raw, 3, bits);
  SetFlagBit(old.UserExtraBytes[0], 4, bits);
  SetFlagBit(kAlways, 5, bits);
  return bits;
}

// UserFlagsC: one bit each for the selector values 1, 0 and 3.
Byte SelectorFlags(Byte selector) {
  Byte bits = 0;
  SetFlagBit(selector == 1, 0, bits);
  SetFlagBit(selector == 0, 1, bits);
  SetFlagBit(selector == 3, 4, bits);
  return bits;
}

// UserFlagsD: the tens of the code in bits 0 and 1, its last decimal digit
// in exactly one of bits 2..5.
Byte DigitFlags(Byte code) {
  Byte bits = 0;
  SetFlagBit(code > 9, 0, bits);
  SetFlagBit(code > 19, 1, bits);
  Byte last = code % 10;
  SetFlagBit(last == 1, 2, bits);
  SetFlagBit(last == 2, 3, bits);
  SetFlagBit(last == 3, 4, bits);
  SetFlagBit(last == 0 || last >= 4, 5, bits);
  return bits;
}

}  // namespace

void BuildUserRecord(const UserRecord206& old, UserRecord226& rec) {
  rec.UserIntA = old.UserIntA;
  CopyText(rec.UserTextA, old.UserTextA);
  CopyText(rec.UserTextB, old.UserTextB);
  CopyText(rec.UserPassword, old.UserPassword);
  CopyText(rec.UserTextC, old.UserTextC);
  CopyText(rec.UserTextD, old.UserTextD);
  CopyText(rec.UserTextE, old.UserTextE);  // widened from 10 to 15
  CopyText(rec.UserTextF, old.UserTextF);
  rec.UserLongA = old.UserLongA;
  rec.UserByteA = old.UserByteA;
  for (std::size_t i = 0; i < 11; ++i) CopyText(rec.UserTextSlots[i], old.UserTextSlots[i]);
  // The tables grow from 99 to 255 elements; the new elements stay 0.
  // Copied table by table: one pass over the bytes of each.
  std::copy(std::begin(old.UserByteTableA), std::end(old.UserByteTableA), rec.UserByteTableA);
  std::copy(std::begin(old.UserIntTable), std::end(old.UserIntTable), rec.UserIntTable);
  std::copy(std::begin(old.UserByteTableB), std::end(old.UserByteTableB), rec.UserByteTableB);
  std::copy(kIndexTable.begin(), kIndexTable.end(), rec.UserIndexTable);
  rec.UserFlagsA = SwitchFlags(old);
  SetFlagBit(old.UserSwitchF.raw, 0, rec.UserFlagsB);
  rec.UserFlagsC = SelectorFlags(old.UserSelector);
  rec.UserExtraCode = old.UserExtraBytes[1];
  rec.UserChoice = old.UserChoice;
  rec.UserLevel = old.UserLevel;
  rec.UserByteB = old.UserByteB;
  rec.UserByteC = old.UserByteC;
  rec.UserByteD = old.UserByteD;
  rec.UserByteE = old.UserByteE;
  rec.UserByteF = old.UserByteF;
  rec.UserFlagsD = DigitFlags(old.UserDigitCode);
  rec.UserIntB = old.UserIntB;
  rec.UserByteG = old.UserByteG;
  rec.UserIntC = old.UserIntC;
  rec.UserIntD = old.UserIntD;
  rec.UserLongB = old.UserLongB;
  rec.UserLongC = old.UserLongC;
  rec.UserByteH = old.UserByteH;
  CopyText(rec.UserLettersA, old.UserLettersA);
  CopyText(rec.UserLettersB, old.UserLettersB);
  rec.UserIntE = old.UserIntE;
  rec.UserLongD = old.UserLongD;
  rec.UserLongE = old.UserLongE;
  rec.UserLongF = old.UserLongF;
  // UserLongG, UserIntF, UserByteI, UserSpareBlock, UserIntG and UserLongH
  // have no source and stay 0, as do UserExtraBytes 11..55. UserSwitchC
  // does not reach version 2.26.
  for (std::size_t i = 0; i < 10; ++i) rec.UserExtraBytes[i] = old.UserExtraBytes[i];
}

void ConvertUserFile(ConvertRun& run, const std::string& fileName, const std::string& oldName) {
  ConvertRecordsOf<UserRecord206, UserRecord226>(
      run, LogSubject::kUser, fileName, oldName,
      [](const UserRecord206& old, UserRecord226& rec, std::int32_t) { BuildUserRecord(old, rec); });
}

}  // namespace xbd::convert
