// SystemRecordPre206: BOARD.XBD of the versions before 2.06, 998 bytes,
// as RECAST1 reads it. Fields carry the name of the SystemRecord206 field
// that receives their value; the stretches the upgrade never reads are
// named Unread followed by their offset.
#pragma once

#include <cstddef>

#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// The same names as in SystemRecord206 do not mean the same places. From byte 70 on the fields
// stand in another order, so a block copy into the newer record would put values in the wrong
// fields.
struct SystemRecordPre206 {
  String<40> TextA;
  String<20> TextB;
  String<4> TextC;
  Boolean FlagA;
  Integer IntA;
  // Declared so that LongA lands on 72. The newer record uses bytes 70..73 for its four-byte
  // LongA, so its low half does not line up with this one.
  Byte Unread70[2];
  Integer LongA;  // a 16-bit integer here; the 2.06 record widens it
  String<80> TextD;
  String<20> TextE;
  String<20> TextF;
  Byte ByteC;
  // WordA and WordB come before IntB and IntC here; in the newer record the two pairs are the
  // other way round.
  Word WordA;
  Word WordB;
  Boolean FlagC;
  Integer IntB;
  Integer IntC;
  Byte ByteD;
  // Twelve bytes that hold the place between ByteD and FlagF. Dropping them would pull FlagF from
  // 220 down to 208 and shift the rest of the record with it.
  Byte Unread208[12];
  Boolean FlagF;
  Boolean FlagO;
  Boolean FlagG;
  Boolean FlagE;
  // The pairs are stored side by side here, while the newer record keeps each pair inside its own
  // block: TwinByteA2 at 226 goes with TwinBlocks[1], at 268 there.
  Byte TwinByteA1;  // TwinBlocks element 1
  Byte TwinByteB1;
  Byte TwinByteA2;  // TwinBlocks element 2
  Byte TwinByteB2;
  // At most 22 characters, and 15 for TwinTextB, so both fit the 26 and 20 characters of a
  // TwinBlock without a cut.
  String<22> TwinTextA;  // shared by both TwinBlocks elements
  String<15> TwinTextB;  // shared by both TwinBlocks elements
  Byte ByteE;
  Byte ByteF;
  Boolean FlagH;
  Boolean FlagI;
  Boolean FlagJ;
  Byte ByteG;
  // Stands apart from FlagE, FlagF and FlagG, which are at 220..223; in the newer record FlagD is
  // at 212, ahead of them.
  Boolean FlagD;
  Boolean FlagK;
  Boolean FlagL;
  Integer IntD;
  Byte ByteH;
  Byte ByteI;
  String<79> TextG;
  Boolean SectionBitTwo;
  // The full 73 characters match the 2.06 view that SetTextH206() writes, so the text passes over
  // uncut. Assigning it to the TextH member of the newer struct would offer room for 70.
  String<73> TextH;
  // Lies 207 bytes after the other twin fields end with TwinByteB2 at 227, so it is easily missed
  // when the blocks are filled.
  Byte TwinByteC;  // shared by both TwinBlocks elements
  Boolean FlagB;
  Boolean FlagM;
  Byte Unread438[2];
  Boolean FlagN;
  Boolean SectionBitOne;
  Byte ByteJ;
  Byte FlagOneLevel;
  Byte ByteK;
  Byte ByteL;
  Byte ByteM;
  String<40> TextI;
  String<60> MessagePath;
  String<60> FileSectionPath;
  String<60> TextJ;
  String<60> TextK;
  String<12> TextL;
  String<40> TextM;
  String<12> TextN;
  String<40> TextO;
  String<8> TextP;
  String<8> TextQ;
  // FlagP comes directly before IntTable in both records, but here the texts TextR to TextV follow
  // the table instead of preceding it.
  Boolean FlagP;
  Integer IntTable[30];  // elements 1..30
  String<23> TextR;
  String<23> TextS;
  // TextU and TextT are swapped against the newer record. Offset 967 begins TextU here and TextT
  // there, so a shared offset is no sign of a shared field.
  String<12> TextU;
  String<3> TextT;
  Byte DigitCode;
  String<12> TextV;
};
// The sum of the fields, with each String<N> counted as N + 1 bytes and the three Unread stretches
// as 16 bytes together.
static_assert(sizeof(SystemRecordPre206) == 998);
// Without alignment 1 the compiler could pad before IntB, which lies at the odd offset 203.
static_assert(alignof(SystemRecordPre206) == 1);

inline constexpr std::size_t kSystemRecordPre206Size = 998;

// The Unread stretches are listed as well, so the offsets run on without a hole from 0 to TextV at
// 985, whose 13 bytes end at 998.
inline constexpr FieldInfo kSystemRecordPre206Fields[] = {
    XBD_FIELD(SystemRecordPre206, TextA, 0),
    XBD_FIELD(SystemRecordPre206, TextB, 41),
    XBD_FIELD(SystemRecordPre206, TextC, 62),
    XBD_FIELD(SystemRecordPre206, FlagA, 67),
    XBD_FIELD(SystemRecordPre206, IntA, 68),
    XBD_FIELD(SystemRecordPre206, Unread70, 70),
    XBD_FIELD(SystemRecordPre206, LongA, 72),
    XBD_FIELD(SystemRecordPre206, TextD, 74),
    XBD_FIELD(SystemRecordPre206, TextE, 155),
    XBD_FIELD(SystemRecordPre206, TextF, 176),
    XBD_FIELD(SystemRecordPre206, ByteC, 197),
    XBD_FIELD(SystemRecordPre206, WordA, 198),
    XBD_FIELD(SystemRecordPre206, WordB, 200),
    XBD_FIELD(SystemRecordPre206, FlagC, 202),
    XBD_FIELD(SystemRecordPre206, IntB, 203),
    XBD_FIELD(SystemRecordPre206, IntC, 205),
    XBD_FIELD(SystemRecordPre206, ByteD, 207),
    XBD_FIELD(SystemRecordPre206, Unread208, 208),
    XBD_FIELD(SystemRecordPre206, FlagF, 220),
    XBD_FIELD(SystemRecordPre206, FlagO, 221),
    XBD_FIELD(SystemRecordPre206, FlagG, 222),
    XBD_FIELD(SystemRecordPre206, FlagE, 223),
    XBD_FIELD(SystemRecordPre206, TwinByteA1, 224),
    XBD_FIELD(SystemRecordPre206, TwinByteB1, 225),
    XBD_FIELD(SystemRecordPre206, TwinByteA2, 226),
    XBD_FIELD(SystemRecordPre206, TwinByteB2, 227),
    XBD_FIELD(SystemRecordPre206, TwinTextA, 228),
    XBD_FIELD(SystemRecordPre206, TwinTextB, 251),
    XBD_FIELD(SystemRecordPre206, ByteE, 267),
    XBD_FIELD(SystemRecordPre206, ByteF, 268),
    XBD_FIELD(SystemRecordPre206, FlagH, 269),
    XBD_FIELD(SystemRecordPre206, FlagI, 270),
    XBD_FIELD(SystemRecordPre206, FlagJ, 271),
    XBD_FIELD(SystemRecordPre206, ByteG, 272),
    XBD_FIELD(SystemRecordPre206, FlagD, 273),
    XBD_FIELD(SystemRecordPre206, FlagK, 274),
    XBD_FIELD(SystemRecordPre206, FlagL, 275),
    XBD_FIELD(SystemRecordPre206, IntD, 276),
    XBD_FIELD(SystemRecordPre206, ByteH, 278),
    XBD_FIELD(SystemRecordPre206, ByteI, 279),
    XBD_FIELD(SystemRecordPre206, TextG, 280),
    XBD_FIELD(SystemRecordPre206, SectionBitTwo, 360),
    XBD_FIELD(SystemRecordPre206, TextH, 361),
    XBD_FIELD(SystemRecordPre206, TwinByteC, 435),
    XBD_FIELD(SystemRecordPre206, FlagB, 436),
    XBD_FIELD(SystemRecordPre206, FlagM, 437),
    XBD_FIELD(SystemRecordPre206, Unread438, 438),
    XBD_FIELD(SystemRecordPre206, FlagN, 440),
    XBD_FIELD(SystemRecordPre206, SectionBitOne, 441),
    XBD_FIELD(SystemRecordPre206, ByteJ, 442),
    XBD_FIELD(SystemRecordPre206, FlagOneLevel, 443),
    XBD_FIELD(SystemRecordPre206, ByteK, 444),
    XBD_FIELD(SystemRecordPre206, ByteL, 445),
    XBD_FIELD(SystemRecordPre206, ByteM, 446),
    XBD_FIELD(SystemRecordPre206, TextI, 447),
    XBD_FIELD(SystemRecordPre206, MessagePath, 488),
    XBD_FIELD(SystemRecordPre206, FileSectionPath, 549),
    XBD_FIELD(SystemRecordPre206, TextJ, 610),
    XBD_FIELD(SystemRecordPre206, TextK, 671),
    XBD_FIELD(SystemRecordPre206, TextL, 732),
    XBD_FIELD(SystemRecordPre206, TextM, 745),
    XBD_FIELD(SystemRecordPre206, TextN, 786),
    XBD_FIELD(SystemRecordPre206, TextO, 799),
    XBD_FIELD(SystemRecordPre206, TextP, 840),
    XBD_FIELD(SystemRecordPre206, TextQ, 849),
    XBD_FIELD(SystemRecordPre206, FlagP, 858),
    XBD_FIELD(SystemRecordPre206, IntTable, 859),
    XBD_FIELD(SystemRecordPre206, TextR, 919),
    XBD_FIELD(SystemRecordPre206, TextS, 943),
    XBD_FIELD(SystemRecordPre206, TextU, 967),
    XBD_FIELD(SystemRecordPre206, TextT, 980),
    XBD_FIELD(SystemRecordPre206, DigitCode, 984),
    XBD_FIELD(SystemRecordPre206, TextV, 985),
};
static_assert(CoversRecord(kSystemRecordPre206Fields, sizeof(SystemRecordPre206)));

// The notes of SystemRecord206 take the address of this object as the layout that record is built
// from.
inline constexpr Layout kSystemRecordPre206Layout{"SystemRecordPre206", sizeof(SystemRecordPre206),
                                                  kSystemRecordPre206Fields};

}  // namespace xbd
