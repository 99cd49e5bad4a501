// What a sample board is made of: its layout version, how many users,
// message areas, messages and file sections it has, and the seed that
// decides every value in it.
#pragma once

#include <cstdint>

namespace xbd::sample {

enum class BoardVersion {
  Pre206,  // BOARD.XBD of 998 bytes, USER.XBD of 919-byte records
  V225,    // the 2.06 to 2.25 layouts, as the upgrade programs leave them
};

struct SampleBoardOptions {
  BoardVersion version = BoardVersion::Pre206;
  int users = 40;     // records of USER.XBD and PRIMARY.NDX
  int areas = 12;     // records of MSG.XBD, free "*" slots and "$" included
  int messages = 25;  // header records of every area that has files
  int sections = 10;  // records of MAINFILE.XBD, "*" and "$" included
  std::uint64_t seed = 1;
};

// Record numbers are 16-bit, so a file holds at most 32767 records; the
// 2.26 message area file has 250 slots; a section's transfer file name is
// a prefix and four digits.
inline constexpr int kMaxUsers = 32767;
inline constexpr int kMaxAreas = 250;
inline constexpr int kMaxMessages = 32767;
inline constexpr int kMaxSections = 9999;

}  // namespace xbd::sample
