// SystemRecord226: BOARD.XBD of version 2.26, 920 bytes.
//
// The Bits... bytes are flag bytes: each bit is a separate flag, packed by
// the conversion from a boolean (or byte) of the 2.25 record.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "layouts/system_record_206.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// The first 208 bytes match SystemRecord206 offset for offset. From BitsA on, packed flags,
// dropped fields and new ones shift the rest, so a copy of the tail as bytes would misplace it.
// WordC, MessagePath, TextJ, TextK and FlagO of the older record have no namesake and no source
// entry here.
struct SystemRecord226 {
  String<40> TextA;
  String<20> TextB;
  String<4> TextC;
  // A byte at the offset where SystemRecord206 has the Boolean FlagA; it is not listed as a flag
  // byte.
  Byte CodeA;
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
  Byte BitsA;
  Byte BitsB;
  // Takes FlagG from before the twin blocks and FlagH and FlagI from behind them. BitsA, BitsB and
  // BitsC fill 208 to 210, so TwinBlocks starts at 211, not 217.
  Byte BitsC;
  TwinBlock TwinBlocks[2];  // elements 1 and 2
  Byte ByteE;
  Byte ByteF;
  // TableByteA and TableByteC both come from element 1 of the older ByteTable, TableByteB from
  // element 2; elements 3 to 12 have no place here.
  Byte TableByteA;
  Byte TableByteB;
  Byte TableByteC;
  // One of the fields for which SystemRecord206 has no source, as are ByteP, ByteQ, FillTable and
  // the fields after it.
  String<8> TextW;
  Byte ByteG;
  // Five flags that lay on both sides of ByteG and IntD in the older record share this byte.
  Byte BitsD;
  Integer IntD;
  Byte ByteH;
  Byte ByteI;
  String<79> TextG;
  String<70> TextH;
  Byte RepairByte;
  // RepairByte stays a byte of its own, while RepairFlag joins FlagM, FlagN and the distant FlagP
  // here.
  Byte BitsE;
  Byte ByteJ;
  Byte FlagOneLevel;
  Byte ByteK;
  Byte ByteL;
  Byte ByteM;
  String<40> TextI;
  String<60> FileSectionPath;
  // Built from ByteN, ByteO and DigitCode, three bytes and not Booleans; each has to be reduced to
  // bits before it can share a byte.
  Byte BitsF;
  String<12> TextL;
  Byte ByteP;
  String<40> TextM;
  String<12> TextN;
  Byte ByteQ;
  String<40> TextO;
  String<8> TextP;
  String<8> TextQ;
  String<23> TextR;
  String<23> TextS;
  String<3> TextT;
  String<12> TextU;
  String<12> TextV;
  Word WordD;
  Integer IntTable[30];  // elements 1..30
  Byte FillTable[7];     // elements 1..7
  Byte ByteR;
  Byte ByteS;
  Byte ByteT;
  String<20> TextX;
  String<20> TextY;
  // Element n is index n - 1; the six bytes end the record at 914 + 6 = 920.
  Byte ZeroTable[6];  // elements 1..6
};
static_assert(sizeof(SystemRecord226) == 920);
// IntD lies at the odd offset 329, which needs alignment 1: with natural alignment the compiler
// would insert a padding byte before it.
static_assert(alignof(SystemRecord226) == 1);

inline constexpr std::size_t kSystemRecord226Size = 920;

inline constexpr FieldInfo kSystemRecord226Fields[] = {
    XBD_FIELD(SystemRecord226, TextA, 0),          XBD_FIELD(SystemRecord226, TextB, 41),
    XBD_FIELD(SystemRecord226, TextC, 62),         XBD_FIELD(SystemRecord226, CodeA, 67),
    XBD_FIELD(SystemRecord226, IntA, 68),          XBD_FIELD(SystemRecord226, LongA, 70),
    XBD_FIELD(SystemRecord226, ByteA, 74),         XBD_FIELD(SystemRecord226, ByteB, 75),
    XBD_FIELD(SystemRecord226, TextD, 76),         XBD_FIELD(SystemRecord226, TextE, 157),
    XBD_FIELD(SystemRecord226, TextF, 178),        XBD_FIELD(SystemRecord226, ByteC, 199),
    XBD_FIELD(SystemRecord226, IntB, 200),         XBD_FIELD(SystemRecord226, IntC, 202),
    XBD_FIELD(SystemRecord226, WordA, 204),        XBD_FIELD(SystemRecord226, WordB, 206),
    XBD_FIELD(SystemRecord226, BitsA, 208),        XBD_FIELD(SystemRecord226, BitsB, 209),
    XBD_FIELD(SystemRecord226, BitsC, 210),        XBD_FIELD(SystemRecord226, TwinBlocks, 211),
    XBD_FIELD(SystemRecord226, ByteE, 313),        XBD_FIELD(SystemRecord226, ByteF, 314),
    XBD_FIELD(SystemRecord226, TableByteA, 315),   XBD_FIELD(SystemRecord226, TableByteB, 316),
    XBD_FIELD(SystemRecord226, TableByteC, 317),   XBD_FIELD(SystemRecord226, TextW, 318),
    XBD_FIELD(SystemRecord226, ByteG, 327),        XBD_FIELD(SystemRecord226, BitsD, 328),
    XBD_FIELD(SystemRecord226, IntD, 329),         XBD_FIELD(SystemRecord226, ByteH, 331),
    XBD_FIELD(SystemRecord226, ByteI, 332),        XBD_FIELD(SystemRecord226, TextG, 333),
    XBD_FIELD(SystemRecord226, TextH, 413),        XBD_FIELD(SystemRecord226, RepairByte, 484),
    XBD_FIELD(SystemRecord226, BitsE, 485),        XBD_FIELD(SystemRecord226, ByteJ, 486),
    XBD_FIELD(SystemRecord226, FlagOneLevel, 487), XBD_FIELD(SystemRecord226, ByteK, 488),
    XBD_FIELD(SystemRecord226, ByteL, 489),        XBD_FIELD(SystemRecord226, ByteM, 490),
    XBD_FIELD(SystemRecord226, TextI, 491),        XBD_FIELD(SystemRecord226, FileSectionPath, 532),
    XBD_FIELD(SystemRecord226, BitsF, 593),        XBD_FIELD(SystemRecord226, TextL, 594),
    XBD_FIELD(SystemRecord226, ByteP, 607),        XBD_FIELD(SystemRecord226, TextM, 608),
    XBD_FIELD(SystemRecord226, TextN, 649),        XBD_FIELD(SystemRecord226, ByteQ, 662),
    XBD_FIELD(SystemRecord226, TextO, 663),        XBD_FIELD(SystemRecord226, TextP, 704),
    XBD_FIELD(SystemRecord226, TextQ, 713),        XBD_FIELD(SystemRecord226, TextR, 722),
    XBD_FIELD(SystemRecord226, TextS, 746),        XBD_FIELD(SystemRecord226, TextT, 770),
    XBD_FIELD(SystemRecord226, TextU, 774),        XBD_FIELD(SystemRecord226, TextV, 787),
    XBD_FIELD(SystemRecord226, WordD, 800),        XBD_FIELD(SystemRecord226, IntTable, 802),
    XBD_FIELD(SystemRecord226, FillTable, 862),    XBD_FIELD(SystemRecord226, ByteR, 869),
    XBD_FIELD(SystemRecord226, ByteS, 870),        XBD_FIELD(SystemRecord226, ByteT, 871),
    XBD_FIELD(SystemRecord226, TextX, 872),        XBD_FIELD(SystemRecord226, TextY, 893),
    XBD_FIELD(SystemRecord226, ZeroTable, 914),
};
static_assert(CoversRecord(kSystemRecord226Fields, sizeof(SystemRecord226)));

inline constexpr Layout kSystemRecord226Layout{"SystemRecord226", sizeof(SystemRecord226),
                                               kSystemRecord226Fields};

// Field names are plain strings here, so the compiler does not notice when a Bits field is renamed
// in the struct; the list has to be changed with it.
inline constexpr const char* kSystemRecord226FlagBytes[] = {"BitsA", "BitsB", "BitsC",
                                                            "BitsD", "BitsE", "BitsF"};
// CONVERT builds these from SystemRecord206 fields of other names.
inline constexpr FieldSource kSystemRecord226Sources[] = {
    {"CodeA", {"FlagA"}},
    {"BitsA", {"FlagB", "FlagC"}},
    {"BitsB", {"FlagD", "FlagE", "FlagF", "ByteD"}},
    {"BitsC", {"FlagG", "FlagH", "FlagI"}},
    {"TableByteA", {"ByteTable"}},  // element 1
    {"TableByteB", {"ByteTable"}},  // element 2
    {"TableByteC", {"ByteTable"}},  // element 1
    {"BitsD", {"FlagJ", "FlagK", "FlagL", "SectionBitTwo", "SectionBitOne"}},
    {"BitsE", {"RepairFlag", "FlagM", "FlagN", "FlagP"}},
    {"BitsF", {"ByteN", "ByteO", "DigitCode"}},
};
// The empty second list means that no array of this record counts from element 0.
inline constexpr LayoutNotes kSystemRecord226Notes{
    kSystemRecord226FlagBytes, {}, &kSystemRecord206Layout, kSystemRecord226Sources};

}  // namespace xbd
