// MessageHeader226: one message of an area's header file (.HDR) in version
// 2.26, 178 bytes. It carries the sender's and addressee's names beside
// their user numbers.
#pragma once

#include <cstddef>

#include "layouts/layout_notes.h"
#include "layouts/message_header_225.h"
#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// The 75 bytes more than in MessageHeader225 are two names of 31 bytes, 6 bytes of HeaderExtraA
// and HeaderExtraB, and 10 more for HeaderTextC, less the 3 unread bytes that were dropped. Nearly
// every field has moved, so an old header has to be converted field by field and not copied as a
// block.
struct MessageHeader226 {
  // As wide as a name slot of the primary index, so a name looked up there fits uncut.
  String<30> FromName;
  Integer FromUserNumber;
  Byte FromSlot;
  String<30> ToName;
  Integer ToUserNumber;
  Byte ToSlot;
  Word HeaderWordA;
  Word HeaderWordB;
  Word HeaderWordList[10];  // elements 1..10
  String<8> HeaderTextA;
  String<10> MessageDate;
  String<30> HeaderTextB;
  // Takes the place of the HeaderStatus character. The new name keeps the two from being paired as
  // the same field, since a letter is not a set of flags.
  Byte HeaderFlags;
  Byte HeaderByteA;
  Word HeaderWordC;
  Word HeaderWordD;
  Byte HeaderByteB;
  // Neither this nor HeaderExtraB has a source in the notes or a namesake in the old header, so no
  // old field supplies their values.
  Byte HeaderExtraA[4];
  Byte HeaderExtraB[2];
  String<21> HeaderTextC;
};
static_assert(sizeof(MessageHeader226) == 178);

inline constexpr FieldInfo kMessageHeader226Fields[] = {
    XBD_FIELD(MessageHeader226, FromName, 0),        XBD_FIELD(MessageHeader226, FromUserNumber, 31),
    XBD_FIELD(MessageHeader226, FromSlot, 33),       XBD_FIELD(MessageHeader226, ToName, 34),
    XBD_FIELD(MessageHeader226, ToUserNumber, 65),   XBD_FIELD(MessageHeader226, ToSlot, 67),
    XBD_FIELD(MessageHeader226, HeaderWordA, 68),    XBD_FIELD(MessageHeader226, HeaderWordB, 70),
    XBD_FIELD(MessageHeader226, HeaderWordList, 72), XBD_FIELD(MessageHeader226, HeaderTextA, 92),
    XBD_FIELD(MessageHeader226, MessageDate, 101),   XBD_FIELD(MessageHeader226, HeaderTextB, 112),
    XBD_FIELD(MessageHeader226, HeaderFlags, 143),   XBD_FIELD(MessageHeader226, HeaderByteA, 144),
    XBD_FIELD(MessageHeader226, HeaderWordC, 145),   XBD_FIELD(MessageHeader226, HeaderWordD, 147),
    XBD_FIELD(MessageHeader226, HeaderByteB, 149),   XBD_FIELD(MessageHeader226, HeaderExtraA, 150),
    XBD_FIELD(MessageHeader226, HeaderExtraB, 154),  XBD_FIELD(MessageHeader226, HeaderTextC, 156),
};
static_assert(CoversRecord(kMessageHeader226Fields, sizeof(MessageHeader226)));

inline constexpr Layout kMessageHeader226Layout{"MessageHeader226", sizeof(MessageHeader226),
                                                kMessageHeader226Fields};

// Plain strings that the compiler does not check against the struct; after renaming a field,
// change them here too, or the layout notes test fails.
inline constexpr const char* kMessageHeader226FlagBytes[] = {"HeaderFlags"};
// CONVERT builds these from MessageHeader225 fields of other names.
inline constexpr FieldSource kMessageHeader226Sources[] = {
    {"FromName", {"FromUserNumber", "FromSlot"}},  // looked up in Primary.ndx
    {"ToName", {"ToUserNumber", "ToSlot"}},
    {"HeaderFlags", {"HeaderStatus"}},
};
// builtFrom has to be set because the sources name fields of that older layout. The empty second
// list leaves HeaderWordList counted from 1.
inline constexpr LayoutNotes kMessageHeader226Notes{
    kMessageHeader226FlagBytes, {}, &kMessageHeader225Layout, kMessageHeader226Sources};

}  // namespace xbd
