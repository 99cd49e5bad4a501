// UserRecord226: one user of USER.XBD in version 2.26, 1920 bytes.
//
// The UserFlags... bytes are flag bytes: each bit is a separate flag,
// packed by the conversion from the switches and codes of the 2.25 record.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "layouts/user_record_206.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// More than twice the older size, mostly through the tables: 99 elements become 255, and
// UserIndexTable is new. Elements 100 to 255 have no counterpart in UserRecord206. UserSwitchC of
// that record has neither a namesake nor a source entry here.
struct UserRecord226 {
  Integer UserIntA;
  String<15> UserTextA;
  String<15> UserTextB;
  String<8> UserPassword;
  String<20> UserTextC;
  String<4> UserTextD;
  // Five characters longer than in UserRecord206, as is UserTextF, which moves UserLongA from 91
  // to 101.
  String<15> UserTextE;
  String<15> UserTextF;
  LongInt UserLongA;
  Byte UserByteA;
  String<30> UserTextSlots[11];  // elements 0..10
  // With 255 elements counted from 1, each element number fits a byte and 0 is left over.
  Byte UserByteTableA[255];      // elements 1..255
  Integer UserIntTable[255];     // elements 1..255
  Byte UserByteTableB[255];      // elements 1..255
  // Index i - 1 holds i: the first byte is 1 and the last 255. The table cannot be left zeroed in
  // a new record.
  Byte UserIndexTable[255];      // elements 1..255, element i holds i
  // Gathers four switches and something from UserExtraBytes; UserExtraCode below draws on element
  // 2 of the same older array.
  Byte UserFlagsA;
  Byte UserFlagsB;
  Byte UserFlagsC;
  Byte UserExtraCode;
  Byte UserChoice;
  Byte UserLevel;
  Byte UserByteB;
  Byte UserByteC;
  Byte UserByteD;
  Byte UserByteE;
  Byte UserByteF;
  Byte UserFlagsD;
  Integer UserIntB;
  Byte UserByteG;
  Integer UserIntC;
  Integer UserIntD;
  LongInt UserLongB;
  LongInt UserLongC;
  Byte UserByteH;
  String<26> UserLettersA;
  String<20> UserLettersB;
  Integer UserIntE;
  LongInt UserLongD;
  LongInt UserLongE;
  LongInt UserLongF;
  // From UserLongG to UserLongH the fields have no namesake in UserRecord206 and no source entry.
  LongInt UserLongG;
  Integer UserIntF;
  Byte UserByteI;
  // Forty bytes from 1819 to 1858, which keep UserIntG at 1859.
  Byte UserSpareBlock[40];
  Integer UserIntG;
  LongInt UserLongH;
  // Same name as in UserRecord206, but 55 bytes instead of 10; element n is index n - 1 and the
  // last one is byte 1919 of the record.
  Byte UserExtraBytes[55];  // elements 1..55
};
static_assert(sizeof(UserRecord226) == 1920);
// UserIntC at 1737 and UserLongC at 1745 are odd offsets, which natural alignment would move.
static_assert(alignof(UserRecord226) == 1);

inline constexpr std::size_t kUserRecord226Size = 1920;

inline constexpr FieldInfo kUserRecord226Fields[] = {
    XBD_FIELD(UserRecord226, UserIntA, 0),          XBD_FIELD(UserRecord226, UserTextA, 2),
    XBD_FIELD(UserRecord226, UserTextB, 18),        XBD_FIELD(UserRecord226, UserPassword, 34),
    XBD_FIELD(UserRecord226, UserTextC, 43),        XBD_FIELD(UserRecord226, UserTextD, 64),
    XBD_FIELD(UserRecord226, UserTextE, 69),        XBD_FIELD(UserRecord226, UserTextF, 85),
    XBD_FIELD(UserRecord226, UserLongA, 101),       XBD_FIELD(UserRecord226, UserByteA, 105),
    XBD_FIELD(UserRecord226, UserTextSlots, 106),   XBD_FIELD(UserRecord226, UserByteTableA, 447),
    XBD_FIELD(UserRecord226, UserIntTable, 702),    XBD_FIELD(UserRecord226, UserByteTableB, 1212),
    XBD_FIELD(UserRecord226, UserIndexTable, 1467), XBD_FIELD(UserRecord226, UserFlagsA, 1722),
    XBD_FIELD(UserRecord226, UserFlagsB, 1723),     XBD_FIELD(UserRecord226, UserFlagsC, 1724),
    XBD_FIELD(UserRecord226, UserExtraCode, 1725),  XBD_FIELD(UserRecord226, UserChoice, 1726),
    XBD_FIELD(UserRecord226, UserLevel, 1727),      XBD_FIELD(UserRecord226, UserByteB, 1728),
    XBD_FIELD(UserRecord226, UserByteC, 1729),      XBD_FIELD(UserRecord226, UserByteD, 1730),
    XBD_FIELD(UserRecord226, UserByteE, 1731),      XBD_FIELD(UserRecord226, UserByteF, 1732),
    XBD_FIELD(UserRecord226, UserFlagsD, 1733),     XBD_FIELD(UserRecord226, UserIntB, 1734),
    XBD_FIELD(UserRecord226, UserByteG, 1736),      XBD_FIELD(UserRecord226, UserIntC, 1737),
    XBD_FIELD(UserRecord226, UserIntD, 1739),       XBD_FIELD(UserRecord226, UserLongB, 1741),
    XBD_FIELD(UserRecord226, UserLongC, 1745),      XBD_FIELD(UserRecord226, UserByteH, 1749),
    XBD_FIELD(UserRecord226, UserLettersA, 1750),   XBD_FIELD(UserRecord226, UserLettersB, 1777),
    XBD_FIELD(UserRecord226, UserIntE, 1798),       XBD_FIELD(UserRecord226, UserLongD, 1800),
    XBD_FIELD(UserRecord226, UserLongE, 1804),      XBD_FIELD(UserRecord226, UserLongF, 1808),
    XBD_FIELD(UserRecord226, UserLongG, 1812),      XBD_FIELD(UserRecord226, UserIntF, 1816),
    XBD_FIELD(UserRecord226, UserByteI, 1818),      XBD_FIELD(UserRecord226, UserSpareBlock, 1819),
    XBD_FIELD(UserRecord226, UserIntG, 1859),       XBD_FIELD(UserRecord226, UserLongH, 1861),
    XBD_FIELD(UserRecord226, UserExtraBytes, 1865),
};
static_assert(CoversRecord(kUserRecord226Fields, sizeof(UserRecord226)));

inline constexpr Layout kUserRecord226Layout{"UserRecord226", sizeof(UserRecord226), kUserRecord226Fields};

// Must agree with the field names in the struct, which the compiler does not check for strings.
inline constexpr const char* kUserRecord226FlagBytes[] = {"UserFlagsA", "UserFlagsB", "UserFlagsC",
                                                          "UserFlagsD"};
// UserTextSlots alone keeps an element 0, at index 0; reading the numbered tables the same way
// would be off by one.
inline constexpr const char* kUserRecord226FromZero[] = {"UserTextSlots"};
// CONVERT builds these from UserRecord206 fields of other names.
inline constexpr FieldSource kUserRecord226Sources[] = {
    {"UserFlagsA", {"UserSwitchA", "UserSwitchB", "UserSwitchD", "UserSwitchE", "UserExtraBytes"}},
    {"UserFlagsB", {"UserSwitchF"}},
    {"UserFlagsC", {"UserSelector"}},
    {"UserFlagsD", {"UserDigitCode"}},
    {"UserExtraCode", {"UserExtraBytes"}},  // element 2
};
// Names the 2.06 layout as the predecessor, against which the source names above are to be read.
inline constexpr LayoutNotes kUserRecord226Notes{kUserRecord226FlagBytes, kUserRecord226FromZero,
                                                 &kUserRecord206Layout, kUserRecord226Sources};

}  // namespace xbd
