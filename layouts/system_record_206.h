// SystemRecord206: BOARD.XBD of versions 2.06 to 2.25, 1062 bytes.
//
// The struct holds the later view of bytes 425..498 (TextH as string[70],
// then RepairByte, RepairFlag and a reserved byte), which is what BRDMEND
// and CONVERT read. RECAST1 writes the 2.06 view there, TextH as a
// string[73] over the same bytes, through SetTextH206().
#pragma once

#include <cstddef>
#include <string_view>

#include "layouts/layout_notes.h"
#include "layouts/system_record_pre206.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// Three bytes and two strings, 51 bytes in all: 3 + 27 + 21, since a String<N> takes N characters
// and a length byte. SystemRecord226 uses the same type, so a change here moves fields in both
// records.
struct TwinBlock {
  Byte TwinByteA;
  Byte TwinByteB;
  Byte TwinByteC;
  String<26> TwinTextA;
  String<20> TwinTextB;
};
static_assert(sizeof(TwinBlock) == 51);

// Declaration order is file order, so no field may be added, dropped or moved without breaking the
// offsets below. The first 208 bytes, TextA to WordB, lie as in SystemRecord226; after them the
// two records part.
struct SystemRecord206 {
  String<40> TextA;
  String<20> TextB;
  String<4> TextC;
  Boolean FlagA;
  Integer IntA;
  LongInt LongA;
  Byte ByteA;
  Byte ByteB;
  String<80> TextD;
  String<20> TextE;
  String<20> TextF;
  Byte ByteC;
  Integer IntB;
  Integer IntC;
  Word WordA;
  Word WordB;
  Boolean FlagB;
  Boolean FlagC;
  Word WordC;
  Boolean FlagD;
  Boolean FlagE;
  Byte ByteD;
  Boolean FlagF;
  Boolean FlagG;
  // Element 1 is index 0. Two blocks of 51 bytes run from 217 to 318, which puts ByteE at 319.
  TwinBlock TwinBlocks[2];  // elements 1 and 2
  Byte ByteE;
  Byte ByteF;
  // Element n is index n - 1; the sources of SystemRecord226 take elements 1 and 2 of these
  // twelve.
  Byte ByteTable[12];  // elements 1..12
  Boolean FlagH;
  Boolean FlagI;
  Boolean FlagJ;
  Byte ByteG;
  Boolean FlagK;
  Integer IntD;
  Boolean FlagL;
  Byte ByteH;
  Byte ByteI;
  String<79> TextG;
  // Two stands before One in the file, at 423 and 424; putting them in number order would swap the
  // two flags.
  Boolean SectionBitTwo;
  Boolean SectionBitOne;
  // The length byte is at 425 and character k at 425 + k. In the 2.06 view character 71 therefore
  // falls on RepairByte, 72 on RepairFlag and 73 on Reserved498.
  String<70> TextH;  // later view; the 2.06 view is a string[73] at 425
  Byte RepairByte;
  Boolean RepairFlag;
  // Holds the place of offset 498, so that FlagM stays at 499.
  Byte Reserved498;
  Boolean FlagM;
  Boolean FlagN;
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
  Byte ByteN;
  String<12> TextL;
  String<40> TextM;
  Byte ByteO;
  String<12> TextN;
  String<40> TextO;
  String<8> TextP;
  String<8> TextQ;
  String<23> TextR;
  String<23> TextS;
  String<3> TextT;
  String<12> TextU;
  String<12> TextV;
  Byte DigitCode;
  Boolean FlagO;
  Word WordD;
  Boolean FlagP;
  // Element n is index n - 1 and lies at 1002 + 2 * (n - 1), so element 30 is at 1060 and fills
  // the last two bytes.
  Integer IntTable[30];  // elements 1..30
};
static_assert(sizeof(SystemRecord206) == 1062);
// Alignment 1 rules out padding between fields and lets a record lie at an odd address in a
// buffer.
static_assert(alignof(SystemRecord206) == 1);

inline constexpr std::size_t kSystemRecord206Size = 1062;

inline constexpr FieldInfo kTwinBlockFields[] = {
    XBD_FIELD(TwinBlock, TwinByteA, 0),  XBD_FIELD(TwinBlock, TwinByteB, 1),
    XBD_FIELD(TwinBlock, TwinByteC, 2),  XBD_FIELD(TwinBlock, TwinTextA, 3),
    XBD_FIELD(TwinBlock, TwinTextB, 30),
};
static_assert(CoversRecord(kTwinBlockFields, sizeof(TwinBlock)));

// Ties the field table to TwinBlock as a type. The specialisation has to stand before the table of
// SystemRecord206, because C++ wants it declared before the first use that would instantiate the
// general template.
template <>
struct NestedFieldTable<TwinBlock> {
  static constexpr std::span<const FieldInfo> fields = kTwinBlockFields;
};

inline constexpr FieldInfo kSystemRecord206Fields[] = {
    XBD_FIELD(SystemRecord206, TextA, 0),           XBD_FIELD(SystemRecord206, TextB, 41),
    XBD_FIELD(SystemRecord206, TextC, 62),          XBD_FIELD(SystemRecord206, FlagA, 67),
    XBD_FIELD(SystemRecord206, IntA, 68),           XBD_FIELD(SystemRecord206, LongA, 70),
    XBD_FIELD(SystemRecord206, ByteA, 74),          XBD_FIELD(SystemRecord206, ByteB, 75),
    XBD_FIELD(SystemRecord206, TextD, 76),          XBD_FIELD(SystemRecord206, TextE, 157),
    XBD_FIELD(SystemRecord206, TextF, 178),         XBD_FIELD(SystemRecord206, ByteC, 199),
    XBD_FIELD(SystemRecord206, IntB, 200),          XBD_FIELD(SystemRecord206, IntC, 202),
    XBD_FIELD(SystemRecord206, WordA, 204),         XBD_FIELD(SystemRecord206, WordB, 206),
    XBD_FIELD(SystemRecord206, FlagB, 208),         XBD_FIELD(SystemRecord206, FlagC, 209),
    XBD_FIELD(SystemRecord206, WordC, 210),         XBD_FIELD(SystemRecord206, FlagD, 212),
    XBD_FIELD(SystemRecord206, FlagE, 213),         XBD_FIELD(SystemRecord206, ByteD, 214),
    XBD_FIELD(SystemRecord206, FlagF, 215),         XBD_FIELD(SystemRecord206, FlagG, 216),
    XBD_FIELD(SystemRecord206, TwinBlocks, 217),    XBD_FIELD(SystemRecord206, ByteE, 319),
    XBD_FIELD(SystemRecord206, ByteF, 320),         XBD_FIELD(SystemRecord206, ByteTable, 321),
    XBD_FIELD(SystemRecord206, FlagH, 333),         XBD_FIELD(SystemRecord206, FlagI, 334),
    XBD_FIELD(SystemRecord206, FlagJ, 335),         XBD_FIELD(SystemRecord206, ByteG, 336),
    XBD_FIELD(SystemRecord206, FlagK, 337),         XBD_FIELD(SystemRecord206, IntD, 338),
    XBD_FIELD(SystemRecord206, FlagL, 340),         XBD_FIELD(SystemRecord206, ByteH, 341),
    XBD_FIELD(SystemRecord206, ByteI, 342),         XBD_FIELD(SystemRecord206, TextG, 343),
    XBD_FIELD(SystemRecord206, SectionBitTwo, 423), XBD_FIELD(SystemRecord206, SectionBitOne, 424),
    XBD_FIELD(SystemRecord206, TextH, 425),         XBD_FIELD(SystemRecord206, RepairByte, 496),
    XBD_FIELD(SystemRecord206, RepairFlag, 497),    XBD_FIELD(SystemRecord206, Reserved498, 498),
    XBD_FIELD(SystemRecord206, FlagM, 499),         XBD_FIELD(SystemRecord206, FlagN, 500),
    XBD_FIELD(SystemRecord206, ByteJ, 501),         XBD_FIELD(SystemRecord206, FlagOneLevel, 502),
    XBD_FIELD(SystemRecord206, ByteK, 503),         XBD_FIELD(SystemRecord206, ByteL, 504),
    XBD_FIELD(SystemRecord206, ByteM, 505),         XBD_FIELD(SystemRecord206, TextI, 506),
    XBD_FIELD(SystemRecord206, MessagePath, 547),   XBD_FIELD(SystemRecord206, FileSectionPath, 608),
    XBD_FIELD(SystemRecord206, TextJ, 669),         XBD_FIELD(SystemRecord206, TextK, 730),
    XBD_FIELD(SystemRecord206, ByteN, 791),         XBD_FIELD(SystemRecord206, TextL, 792),
    XBD_FIELD(SystemRecord206, TextM, 805),         XBD_FIELD(SystemRecord206, ByteO, 846),
    XBD_FIELD(SystemRecord206, TextN, 847),         XBD_FIELD(SystemRecord206, TextO, 860),
    XBD_FIELD(SystemRecord206, TextP, 901),         XBD_FIELD(SystemRecord206, TextQ, 910),
    XBD_FIELD(SystemRecord206, TextR, 919),         XBD_FIELD(SystemRecord206, TextS, 943),
    XBD_FIELD(SystemRecord206, TextT, 967),         XBD_FIELD(SystemRecord206, TextU, 971),
    XBD_FIELD(SystemRecord206, TextV, 984),         XBD_FIELD(SystemRecord206, DigitCode, 997),
    XBD_FIELD(SystemRecord206, FlagO, 998),         XBD_FIELD(SystemRecord206, WordD, 999),
    XBD_FIELD(SystemRecord206, FlagP, 1001),        XBD_FIELD(SystemRecord206, IntTable, 1002),
};
static_assert(CoversRecord(kSystemRecord206Fields, sizeof(SystemRecord206)));

inline constexpr Layout kSystemRecord206Layout{"SystemRecord206", sizeof(SystemRecord206),
                                               kSystemRecord206Fields};

// Built by RECAST1 from SystemRecordPre206, whose fields bear the names of
// the fields they fill; only the twin blocks come from fields of their own.
inline constexpr FieldSource kSystemRecord206Sources[] = {
    {"TwinBlocks", {"TwinByteA1", "TwinByteB1", "TwinByteA2", "TwinByteB2", "TwinTextA", "TwinTextB"}},
};
// The two empty lists say that this record has no packed flag bytes and no array counted from
// zero. The pointer names the layout the record is built from, against which the source names
// above are to be read.
inline constexpr LayoutNotes kSystemRecord206Notes{
    {}, {}, &kSystemRecordPre206Layout, kSystemRecord206Sources};

// The 2.06 view of TextH: a string[73] over bytes 425..498. Stores at most
// 73 characters; bytes after the text keep what they held.
inline constexpr std::size_t kTextH206Offset = 425;
// Three more than the declared String<70>: 1 + 73 bytes fill 425 to 498 and stop short of FlagM at
// 499.
inline constexpr std::size_t kTextH206Capacity = 73;
// A text of up to 70 characters leaves RepairByte, RepairFlag and Reserved498 alone; one of 71 to
// 73 puts its last characters in them. The order of this call and of writes to those fields
// therefore matters.
void SetTextH206(SystemRecord206& record, std::string_view text);

}  // namespace xbd
