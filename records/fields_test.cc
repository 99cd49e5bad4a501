/*
 * Checks the bytes that the record field types store and the texts that field tables give for an
 * offset. The scalar and string cases work on single fields, the table cases look up offsets in
 * the system and user record layouts, and the last one writes through a system record helper and
 * reads the raw bytes back. Each test makes its own values, so the order of the tests does not
 * matter.
 */
#include "records/fields.h"

#include <gtest/gtest.h>

#include "layouts/system_record_206.h"
#include "layouts/user_record_206.h"
#include "records/field_table.h"

namespace xbd {
namespace {

TEST(FieldsTest, IntegersAreLittleEndianAndKeepLowOrderBytes) {
  Integer i{};
  i = -2;
  EXPECT_EQ(i.bytes[0], 0xFE);
  EXPECT_EQ(i.bytes[1], 0xFF);
  EXPECT_EQ(i.get(), -2);
  LongInt l{};
  l = 0x12345678;
  EXPECT_EQ(l.bytes[0], 0x78);
  EXPECT_EQ(l.bytes[3], 0x12);
  Word w{};
  w.set(static_cast<std::uint16_t>(70000));  // an unchecked store keeps the low 16 bits
  // 70000 - 65536 = 4464 is what remains.
  EXPECT_EQ(w.get(), 70000 & 0xFFFF);
}

TEST(FieldsTest, StringAssignmentCutsAndLeavesTheTail) {
  String<5> s;
  std::memset(&s, 'z', sizeof s);
  s = "abcdefgh";
  EXPECT_EQ(s.length, 5);
  EXPECT_EQ(s.view(), "abcde");
  s = "xy";
  EXPECT_EQ(s.length, 2);
  EXPECT_EQ(s.view(), "xy");
  EXPECT_EQ(s.chars[2], 'c');  // not part of the value, left as it was
  EXPECT_EQ(s.chars[4], 'e');
}

TEST(FieldsTest, LengthByteAboveCapacityReadsCapacityCharacters) {
  String<3> s{};
  s.length = 200;
  s.chars[0] = 'a';
  s.chars[1] = 'b';
  s.chars[2] = 'c';
  EXPECT_EQ(s.view(), "abc");
}

TEST(FieldsTest, AnyNonZeroBooleanTestsTrue) {
  for (int raw : {1, 2, 255}) EXPECT_TRUE(Boolean{static_cast<std::uint8_t>(raw)}.test());
  EXPECT_FALSE(Boolean{0}.test());
}

TEST(FieldTableTest, NamesTheFieldAtAnOffset) {
  EXPECT_EQ(DescribeOffset(kSystemRecord206Layout, 547), "MessagePath (offset 547)");
  EXPECT_EQ(DescribeOffset(kSystemRecord206Layout, 270), "TwinBlocks[element 2] (offset 270)");
  EXPECT_EQ(DescribeOffset(kUserRecord206Layout, 927), "UserExtraBytes[element 2] (offset 927)");
  EXPECT_STREQ(FieldAt(kUserRecord206Layout, 42)->name, "UserPassword");
  EXPECT_EQ(FieldAt(kUserRecord206Layout, 936), nullptr);
}

TEST(FieldTableTest, FirstDifferenceNamesFieldAndValues) {
  SystemRecord206 a, b;
  // Both records start uninitialised, so without the zeroing the comparison would meet stray
  // bytes.
  ZeroRecord(a);
  ZeroRecord(b);
  EXPECT_EQ(FirstDifference(kSystemRecord206Layout, RecordBytes(a), RecordBytes(b)), "");
  b.RepairByte = 255;
  EXPECT_EQ(FirstDifference(kSystemRecord206Layout, RecordBytes(a), RecordBytes(b)),
            "SystemRecord206 RepairByte (offset 496): expected 0, got 255");
}

TEST(SystemRecord206Test, TextH206OverlaysTheRepairBytes) {
  SystemRecord206 r;
  ZeroRecord(r);
  // Of the 76 characters 73 are stored and "cut" is dropped. The length byte is at 425, so
  // characters 71 to 73 land on offsets 496 to 498, past the 70 that TextH can show.
  SetTextH206(r, std::string(73, 'x') + "cut");
  EXPECT_EQ(RecordBytes(r)[425], 73);
  EXPECT_EQ(r.TextH.view(), std::string(70, 'x'));  // the later view reads 70
  EXPECT_EQ(r.RepairByte, 'x');
  EXPECT_EQ(r.RepairFlag.raw, 'x');
  EXPECT_EQ(r.Reserved498, 'x');
  EXPECT_EQ(r.FlagM.raw, 0);
}

}  // namespace
}  // namespace xbd
