// MessageHeader225: one message of an area's header file (.HDR) before
// version 2.26, 103 bytes.
#pragma once

#include <cstddef>

#include "records/field_table.h"
#include "records/fields.h"

namespace xbd {

// Members stand in the byte order of the file, so moving or resizing one changes how existing
// files are read. A String<N> takes N + 1 bytes: HeaderTextA starts at 30 and MessageDate at 39.
struct MessageHeader225 {
  Integer FromUserNumber;
  Byte FromSlot;
  Integer ToUserNumber;
  Byte ToSlot;
  Word HeaderWordA;
  Word HeaderWordB;
  // The elements are numbered from 1 when shown, but C++ code indexes them 0 to 9.
  Word HeaderWordList[10];  // elements 1..10
  String<8> HeaderTextA;
  String<10> MessageDate;  // characters 1-2, 4-5 and 9-10 date the area
  String<30> HeaderTextB;
  Char HeaderStatus;  // 'D', 'R' and 'P' are told apart
  Byte HeaderByteA;
  // Named after its offset, like Unread88. Both hold the later fields in place and have no
  // counterpart in the 2.26 header.
  Byte Unread83;
  Word HeaderWordC;
  Word HeaderWordD;
  Byte Unread88[2];
  Byte HeaderByteB;
  String<11> HeaderTextC;
};
// Fails if the compiler pads the struct: ToUserNumber sits at the odd offset 3, which works only
// without alignment gaps.
static_assert(sizeof(MessageHeader225) == 103);

inline constexpr FieldInfo kMessageHeader225Fields[] = {
    XBD_FIELD(MessageHeader225, FromUserNumber, 0),  XBD_FIELD(MessageHeader225, FromSlot, 2),
    XBD_FIELD(MessageHeader225, ToUserNumber, 3),    XBD_FIELD(MessageHeader225, ToSlot, 5),
    XBD_FIELD(MessageHeader225, HeaderWordA, 6),     XBD_FIELD(MessageHeader225, HeaderWordB, 8),
    XBD_FIELD(MessageHeader225, HeaderWordList, 10), XBD_FIELD(MessageHeader225, HeaderTextA, 30),
    XBD_FIELD(MessageHeader225, MessageDate, 39),    XBD_FIELD(MessageHeader225, HeaderTextB, 50),
    XBD_FIELD(MessageHeader225, HeaderStatus, 81),   XBD_FIELD(MessageHeader225, HeaderByteA, 82),
    XBD_FIELD(MessageHeader225, Unread83, 83),       XBD_FIELD(MessageHeader225, HeaderWordC, 84),
    XBD_FIELD(MessageHeader225, HeaderWordD, 86),    XBD_FIELD(MessageHeader225, Unread88, 88),
    XBD_FIELD(MessageHeader225, HeaderByteB, 90),    XBD_FIELD(MessageHeader225, HeaderTextC, 91),
};
static_assert(CoversRecord(kMessageHeader225Fields, sizeof(MessageHeader225)));

// The size comes from sizeof, so the divisor used to recognise a header file follows the struct.
inline constexpr Layout kMessageHeader225Layout{"MessageHeader225", sizeof(MessageHeader225),
                                                kMessageHeader225Fields};

}  // namespace xbd
