// UserRecordPre206: one user of USER.XBD in the versions before 2.06,
// 919 bytes, as RECAST1 reads it.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// Much of the tail is ordered otherwise than in UserRecord206: UserLevel is at 855 here and 836
// there, UserSwitchB at 910 and 834. Only the first 95 bytes line up, so a conversion has to go by
// field name.
struct UserRecordPre206 {
  Integer UserIntA;
  String<15> UserTextA;
  String<15> UserTextB;
  String<8> UserPassword;
  String<20> UserTextC;
  String<4> UserTextD;
  String<10> UserTextE;
  String<10> UserTextF;
  LongInt UserLongA;
  // Keeps UserChoiceCode at 96; leaving the field out would pull everything behind it down by one
  // byte.
  Byte Unread95;  // does not reach the 2.06 record
  // Its values are remapped on the way to UserChoice, so the two bytes may not be compared or
  // copied directly.
  Byte UserChoiceCode;
  // Slot 0 is at 97 and each slot takes 31 bytes, so slot 10 starts at 407 and UserByteA follows
  // at 438.
  String<30> UserTextSlots[11];  // elements 0..10
  Byte UserByteA;
  // Element n is index n - 1, here and in the two tables below.
  Byte UserByteTableA[99];   // elements 1..99
  Integer UserIntTable[99];  // elements 1..99
  Byte UserByteTableB[99];   // elements 1..99
  Boolean UserSwitchA;
  Byte UserByteD;
  Byte UserByteE;
  Byte UserByteF;
  Byte UserSelector;
  Byte UserDigitCode;
  Byte UserByteG;
  Boolean UserSwitchF;
  Integer UserIntC;
  Integer UserIntD;
  LongInt UserLongB;
  LongInt UserLongC;
  Byte UserLevel;
  Byte UserByteB;
  Byte UserByteC;
  // Becomes the Boolean UserSwitchC of UserRecord206.
  Byte UserMarkByte;
  // At most 24 characters here and 15 in UserLettersB; UserRecord206 has room for 26 and 20.
  String<24> UserLettersA;
  String<15> UserLettersB;
  LongInt UserLongD;
  Integer UserIntE;
  Byte UserByteH;
  Boolean UserSwitchE;
  Integer UserIntB;
  Boolean UserSwitchB;
  LongInt UserLongE;
  LongInt UserLongF;
};
static_assert(sizeof(UserRecordPre206) == 919);
// The record size is odd, so in a run of records the second starts at byte 919; alignment 1 is
// what allows it.
static_assert(alignof(UserRecordPre206) == 1);

inline constexpr std::size_t kUserRecordPre206Size = 919;

inline constexpr FieldInfo kUserRecordPre206Fields[] = {
    XBD_FIELD(UserRecordPre206, UserIntA, 0),        XBD_FIELD(UserRecordPre206, UserTextA, 2),
    XBD_FIELD(UserRecordPre206, UserTextB, 18),      XBD_FIELD(UserRecordPre206, UserPassword, 34),
    XBD_FIELD(UserRecordPre206, UserTextC, 43),      XBD_FIELD(UserRecordPre206, UserTextD, 64),
    XBD_FIELD(UserRecordPre206, UserTextE, 69),      XBD_FIELD(UserRecordPre206, UserTextF, 80),
    XBD_FIELD(UserRecordPre206, UserLongA, 91),      XBD_FIELD(UserRecordPre206, Unread95, 95),
    XBD_FIELD(UserRecordPre206, UserChoiceCode, 96), XBD_FIELD(UserRecordPre206, UserTextSlots, 97),
    XBD_FIELD(UserRecordPre206, UserByteA, 438),     XBD_FIELD(UserRecordPre206, UserByteTableA, 439),
    XBD_FIELD(UserRecordPre206, UserIntTable, 538),  XBD_FIELD(UserRecordPre206, UserByteTableB, 736),
    XBD_FIELD(UserRecordPre206, UserSwitchA, 835),   XBD_FIELD(UserRecordPre206, UserByteD, 836),
    XBD_FIELD(UserRecordPre206, UserByteE, 837),     XBD_FIELD(UserRecordPre206, UserByteF, 838),
    XBD_FIELD(UserRecordPre206, UserSelector, 839),  XBD_FIELD(UserRecordPre206, UserDigitCode, 840),
    XBD_FIELD(UserRecordPre206, UserByteG, 841),     XBD_FIELD(UserRecordPre206, UserSwitchF, 842),
    XBD_FIELD(UserRecordPre206, UserIntC, 843),      XBD_FIELD(UserRecordPre206, UserIntD, 845),
    XBD_FIELD(UserRecordPre206, UserLongB, 847),     XBD_FIELD(UserRecordPre206, UserLongC, 851),
    XBD_FIELD(UserRecordPre206, UserLevel, 855),     XBD_FIELD(UserRecordPre206, UserByteB, 856),
    XBD_FIELD(UserRecordPre206, UserByteC, 857),     XBD_FIELD(UserRecordPre206, UserMarkByte, 858),
    XBD_FIELD(UserRecordPre206, UserLettersA, 859),  XBD_FIELD(UserRecordPre206, UserLettersB, 884),
    XBD_FIELD(UserRecordPre206, UserLongD, 900),     XBD_FIELD(UserRecordPre206, UserIntE, 904),
    XBD_FIELD(UserRecordPre206, UserByteH, 906),     XBD_FIELD(UserRecordPre206, UserSwitchE, 907),
    XBD_FIELD(UserRecordPre206, UserIntB, 908),      XBD_FIELD(UserRecordPre206, UserSwitchB, 910),
    XBD_FIELD(UserRecordPre206, UserLongE, 911),     XBD_FIELD(UserRecordPre206, UserLongF, 915),
};
static_assert(CoversRecord(kUserRecordPre206Fields, sizeof(UserRecordPre206)));

inline constexpr Layout kUserRecordPre206Layout{"UserRecordPre206", sizeof(UserRecordPre206),
                                                kUserRecordPre206Fields};

// The name is matched to the struct by spelling alone, so both have to change together.
inline constexpr const char* kUserRecordPre206FromZero[] = {"UserTextSlots"};
// Gives no earlier layout and no sources, unlike the 2.06 and 2.26 notes: this is where the line
// of user layouts begins.
inline constexpr LayoutNotes kUserRecordPre206Notes{{}, kUserRecordPre206FromZero};

}  // namespace xbd
