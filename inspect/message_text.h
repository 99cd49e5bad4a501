// The message text files of the areas (".MSG"): no records of a layout,
// but 128-byte blocks of text, which RECAST2 rewrites one by one. Shown
// block by block, each block's text line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xbd::inspect {

inline constexpr std::size_t kMessageBlockSize = 128;

// Whether the last part of the path is a ".MSG" name, in any case.
bool IsMessageTextName(std::string_view path);

// "Block 3" and the block's text, a line for each line of it (one ends
// after a CR, a CR LF or an LF), each with its offset in the block; the
// text in UTF-8 between quotes, control bytes as \xNN, the line ends too;
// the zero bytes that end the block as a line that counts them.
std::string BlockText(const std::uint8_t* block, std::uint64_t number);

// One line: {"block": 3, "text": "..."}, the text as a JSON string.
std::string BlockJson(const std::uint8_t* block, std::uint64_t number);

}  // namespace xbd::inspect
