#include "records/code_page_437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace xbd {
namespace {

// Letters, box drawing, the one three-byte letter of the accented rows,
// Greek, and the last byte, a space that does not break; everything below
// 0x80 (controls too) as it was.
TEST(Cp437ToUtf8Test, GivesEachUpperByteItsCharacterAndKeepsTheLowerHalf) {
  const struct {
    std::string cp437;
    std::string utf8;
  } cases[] = {
      {"\x80\x82\x9A", "\xC3\x87\xC3\xA9\xC3\x9C"},              // Ç é Ü
      {"\x9E", "\xE2\x82\xA7"},                                  // ₧
      {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},  // ╔═╗
      {"\xB0\xDB", "\xE2\x96\x91\xE2\x96\x88"},                  // ░ █
      {"\xE0\xE1\xE3", "\xCE\xB1\xC3\x9F\xCF\x80"},              // α ß π
      {"\xF8\xFD\xFF", "\xC2\xB0\xC2\xB2\xC2\xA0"},              // ° ² no-break space
      {std::string("Ring\x07\r\n\x1B[0m\x7F", 11), std::string("Ring\x07\r\n\x1B[0m\x7F", 11)},
      {std::string("\0", 1), std::string("\0", 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.cp437;

  // Every upper byte is a character of its own.
  std::set<std::string> shown;
  for (int byte = 0x80; byte <= 0xFF; ++byte)
    shown.insert(Cp437ToUtf8(std::string(1, static_cast<char>(byte))));
  EXPECT_EQ(shown.size(), 128u);
}

}  // namespace
}  // namespace xbd
