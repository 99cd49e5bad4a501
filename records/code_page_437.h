// The board's texts (area and section names, user names, everything its
// records hold) are in code page 437, the character set of the PCs it ran
// on; a terminal today expects UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace xbd {

// The text with each byte from 0x80 to 0xFF turned into the UTF-8 form of
// its code page 437 character (0x82 "é", 0xC4 "─"). Bytes below 0x80 stay
// as they are: the letters, and the control characters (bell, CR, LF,
// the escape of a colour) that a terminal acts on rather than shows.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace xbd
