// Test support: small version 2.25 boards of sample records, written into
// a directory, for tests that need a whole board of every kind of file
// rather than the sample board's generated one.
#pragma once

#include <cstdint>
#include <string>

namespace xbd::testing {

// The host path of a board-relative DOS name: "MSG\GENERAL.HDR" below
// `root` is root + "/MSG/GENERAL.HDR".
std::string HostName(const std::string& root, std::string dosName);

// The directories of a board, as its system record names them.
struct BoardPaths {
  std::string messagePath = "MSG\\";
  std::string fileSectionPath = "FILES\\";
  std::uint8_t sectionBitOne = 0;  // SectionBitOne (offset 424)
  std::uint8_t sectionBitTwo = 0;  // SectionBitTwo (offset 423)
};

// The users of the index that WriteBoard writes: user 1 "SYSOP" with slot
// 4 "THE BOSS"; user 2 "SECOND USER" with every other slot empty; user 3
// with nothing at all. Record 4 is cut short, so it is no user.
inline constexpr std::int16_t kIndexUsers = 3;

// BOARD.XBD with those paths, USER.XBD with two users, PRIMARY.NDX with
// kIndexUsers users and the directories that the paths name (relative to
// the main directory), with no message area, file section, event or door
// file yet.
void WriteBoard(const std::string& dir, const BoardPaths& paths = {});

// WriteBoard with an empty MSG.XBD, MAINFILE.XBD and EVENT.XBD: a board
// that converts without errors (the protocol and door tables are made by
// the run itself).
void WriteCleanBoardWithAllFiles(const std::string& dir, const BoardPaths& paths = {});

// A board with a file of every kind that converts without errors: two
// areas (GENERAL with two headers in MSG\GENERAL.HDR, and "$"), the
// section UPLOADS with one entry in FILES\UPLOADS.XBD, one event, one
// protocol, DOORMAIN naming the empty nested table GAMES, and the board's
// program files XBD.EXE, XBD.OVR, XBDDSORT.EXE, XBDPURGE.EXE,
// XBDEXPRT.EXE and XBDUSER.EXE, plus XBDOLD.225 left by an earlier run.
void WriteBoardWithEveryFile(const std::string& dir);

}  // namespace xbd::testing
