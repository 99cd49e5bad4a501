// UserRecord206: one user of USER.XBD in versions 2.06 to 2.25, 936 bytes.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "layouts/user_record_pre206.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// The first 95 bytes, UserIntA to UserLongA, lie as in UserRecordPre206. From UserByteA on the
// order differs: that byte is at 95 here and at 438 there, so the older record must be taken over
// field by field.
struct UserRecord206 {
  Integer UserIntA;
  String<15> UserTextA;
  String<15> UserTextB;
  String<8> UserPassword;
  String<20> UserTextC;
  String<4> UserTextD;
  String<10> UserTextE;
  String<10> UserTextF;
  LongInt UserLongA;
  Byte UserByteA;
  // Eleven slots of 31 bytes, 341 in all, reach from 96 to 436.
  String<30> UserTextSlots[11];  // elements 0..10
  Byte UserByteTableA[99];       // elements 1..99
  // Element n is index n - 1 and lies at 536 + 2 * (n - 1), so element 99 is at 732 and
  // UserByteTableB follows at 734.
  Integer UserIntTable[99];      // elements 1..99
  Byte UserByteTableB[99];       // elements 1..99
  Boolean UserSwitchA;
  Boolean UserSwitchB;
  Byte UserChoice;
  Byte UserLevel;
  Byte UserByteB;
  Byte UserByteC;
  // A Boolean fed from the byte UserMarkByte of the older record, so the two differ in type as
  // well as in name.
  Boolean UserSwitchC;
  // UserRecordPre206 has no UserSwitchD and the sources name none; UserExtraBytes is in the same
  // position.
  Boolean UserSwitchD;
  Byte UserByteD;
  Byte UserByteE;
  Byte UserByteF;
  Byte UserSelector;
  Byte UserDigitCode;
  Boolean UserSwitchE;
  Integer UserIntB;
  Byte UserByteG;
  Boolean UserSwitchF;
  Integer UserIntC;
  Integer UserIntD;
  LongInt UserLongB;
  LongInt UserLongC;
  Byte UserByteH;
  // Two characters longer than in UserRecordPre206, as UserLettersB is five longer (20 against
  // 15), so older texts fit without being cut.
  String<26> UserLettersA;
  String<20> UserLettersB;
  Integer UserIntE;
  LongInt UserLongD;
  LongInt UserLongE;
  LongInt UserLongF;
  Byte UserExtraBytes[10];  // elements 1..10
};
static_assert(sizeof(UserRecord206) == 936);
// Alignment 1 keeps UserIntB at the odd offset 847 and successive records exactly 936 bytes apart.
static_assert(alignof(UserRecord206) == 1);

inline constexpr std::size_t kUserRecord206Size = 936;

inline constexpr FieldInfo kUserRecord206Fields[] = {
    XBD_FIELD(UserRecord206, UserIntA, 0),         XBD_FIELD(UserRecord206, UserTextA, 2),
    XBD_FIELD(UserRecord206, UserTextB, 18),       XBD_FIELD(UserRecord206, UserPassword, 34),
    XBD_FIELD(UserRecord206, UserTextC, 43),       XBD_FIELD(UserRecord206, UserTextD, 64),
    XBD_FIELD(UserRecord206, UserTextE, 69),       XBD_FIELD(UserRecord206, UserTextF, 80),
    XBD_FIELD(UserRecord206, UserLongA, 91),       XBD_FIELD(UserRecord206, UserByteA, 95),
    XBD_FIELD(UserRecord206, UserTextSlots, 96),   XBD_FIELD(UserRecord206, UserByteTableA, 437),
    XBD_FIELD(UserRecord206, UserIntTable, 536),   XBD_FIELD(UserRecord206, UserByteTableB, 734),
    XBD_FIELD(UserRecord206, UserSwitchA, 833),    XBD_FIELD(UserRecord206, UserSwitchB, 834),
    XBD_FIELD(UserRecord206, UserChoice, 835),     XBD_FIELD(UserRecord206, UserLevel, 836),
    XBD_FIELD(UserRecord206, UserByteB, 837),      XBD_FIELD(UserRecord206, UserByteC, 838),
    XBD_FIELD(UserRecord206, UserSwitchC, 839),    XBD_FIELD(UserRecord206, UserSwitchD, 840),
    XBD_FIELD(UserRecord206, UserByteD, 841),      XBD_FIELD(UserRecord206, UserByteE, 842),
    XBD_FIELD(UserRecord206, UserByteF, 843),      XBD_FIELD(UserRecord206, UserSelector, 844),
    XBD_FIELD(UserRecord206, UserDigitCode, 845),  XBD_FIELD(UserRecord206, UserSwitchE, 846),
    XBD_FIELD(UserRecord206, UserIntB, 847),       XBD_FIELD(UserRecord206, UserByteG, 849),
    XBD_FIELD(UserRecord206, UserSwitchF, 850),    XBD_FIELD(UserRecord206, UserIntC, 851),
    XBD_FIELD(UserRecord206, UserIntD, 853),       XBD_FIELD(UserRecord206, UserLongB, 855),
    XBD_FIELD(UserRecord206, UserLongC, 859),      XBD_FIELD(UserRecord206, UserByteH, 863),
    XBD_FIELD(UserRecord206, UserLettersA, 864),   XBD_FIELD(UserRecord206, UserLettersB, 891),
    XBD_FIELD(UserRecord206, UserIntE, 912),       XBD_FIELD(UserRecord206, UserLongD, 914),
    XBD_FIELD(UserRecord206, UserLongE, 918),      XBD_FIELD(UserRecord206, UserLongF, 922),
    XBD_FIELD(UserRecord206, UserExtraBytes, 926),
};
static_assert(CoversRecord(kUserRecord206Fields, sizeof(UserRecord206)));

inline constexpr Layout kUserRecord206Layout{"UserRecord206", sizeof(UserRecord206), kUserRecord206Fields};

// Lists the one array whose index equals its element number; the three tables beside it and
// UserExtraBytes count from 1, with element 1 at index 0.
inline constexpr const char* kUserRecord206FromZero[] = {"UserTextSlots"};
// Built by RECAST1 from UserRecordPre206, field by field of the same name
// but for these two.
inline constexpr FieldSource kUserRecord206Sources[] = {
    {"UserChoice", {"UserChoiceCode"}},  // remapped
    {"UserSwitchC", {"UserMarkByte"}},
};
// The empty first list says that no byte here is a packed flag byte; the switches are still whole
// Booleans.
inline constexpr LayoutNotes kUserRecord206Notes{
    {}, kUserRecord206FromZero, &kUserRecordPre206Layout, kUserRecord206Sources};

}  // namespace xbd
