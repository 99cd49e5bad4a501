// What a sample board is made of: its layout version, how many users,
// message areas, messages and file sections it has, where it keeps its
// message areas and file sections, and the seed that decides every value
// in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace xbd::sample {

enum class BoardVersion {
  Pre206,  // BOARD.XBD of 998 bytes, USER.XBD of 919-byte records
  V225,    // the 2.06 to 2.25 layouts, as the upgrade programs leave them
};

enum class NameLengths {
  Usual,        // names of at most 15 characters, one user in five with a handle
  EveryLength,  // names and handles of 1 to 30 characters, every user with a handle
};

struct SampleBoardOptions {
  BoardVersion version = BoardVersion::Pre206;
  int users = 40;     // records of USER.XBD and PRIMARY.NDX
  int areas = 12;     // records of MSG.XBD, free "*" slots and "$" included
  int messages = 25;  // header records of every area that has files
  int sections = 10;  // records of MAINFILE.XBD, "*" and "$" included
  std::uint64_t seed = 1;
  NameLengths names = NameLengths::Usual;
  // The message and file section directories as the system record names
  // them, each ending in a backslash: below the main directory ("MSG\"),
  // or with a drive ("C:\XBD\MSG\"), which reaches the host through
  // XBD_DRIVE_C and the like, as for the programs.
  std::string messagePath = "MSG\\";
  std::string fileSectionPath = "FILES\\";
};

// Record numbers are 16-bit, so a file holds at most 32767 records; the
// 2.26 message area file has 250 slots; a section's transfer file name is
// a prefix and four digits.
inline constexpr int kMaxUsers = 32767;
inline constexpr int kMaxAreas = 250;
inline constexpr int kMaxMessages = 32767;
inline constexpr int kMaxSections = 9999;
// The system record holds a directory in 60 characters. A section's
// directory, the file section directory and one of its own below it, has
// 20: room for a directory of four characters and its backslash.
inline constexpr std::size_t kMaxMessagePath = 60;
inline constexpr std::size_t kMaxFileSectionPath = 15;

}  // namespace xbd::sample
