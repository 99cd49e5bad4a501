/*
 * Runs SetFlagBit over a table of modes, bit numbers and starting bytes, comparing the whole byte
 * so that a change to a neighbouring bit fails too.
 */
#include "convert/set_flag_bit.h"

#include <gtest/gtest.h>

namespace xbd::convert {
namespace {

TEST(SetFlagBitTest, ModesAndBitNumbers) {
  struct Case {
    std::uint8_t mode, bit, before, after;
  };
  // Bit 3 has the mask 0x08, so clearing it turns 0xFF into 0xF7.
  const Case cases[] = {
      {0, 3, 0xFF, 0xF7}, {0, 3, 0x00, 0x00},                        // clear
      {1, 0, 0x00, 0x01}, {1, 7, 0x01, 0x81},                        // set
      {2, 2, 0x00, 0x04}, {2, 2, 0x04, 0x00},                        // toggle
      {3, 1, 0x00, 0x00}, {7, 1, 0x02, 0x02}, {255, 0, 0x00, 0x00},  // no change
      {1, 8, 0x00, 0x00}, {1, 9, 0x00, 0x00}, {0, 200, 0xFF, 0xFF},  // no such bit
  };
  for (const Case& c : cases) {
    std::uint8_t target = c.before;
    SetFlagBit(c.mode, c.bit, target);
    // The casts print numbers; a std::uint8_t would be streamed as a character.
    EXPECT_EQ(target, c.after) << "mode " << int(c.mode) << " bit " << int(c.bit);
  }
}

}  // namespace
}  // namespace xbd::convert
