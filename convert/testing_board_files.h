// Test support for the message, file section, event and door steps: the
// version 2.25 files of those steps, sample old records and a whole board
// that converts without errors.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "convert/testing_board.h"
#include "layouts/door_records.h"
#include "layouts/file_entry_record_225.h"
#include "layouts/file_section_record_225.h"
#include "layouts/message_area_record_206.h"
#include "layouts/message_header_225.h"
#include "layouts/primary_index_record.h"

namespace xbd::convert::testing {

// The directories of a board, as its system record names them.
struct BoardPaths {
  std::string messagePath = "MSG\\";
  std::string fileSectionPath = "FILES\\";
  std::uint8_t sectionBitOne = 0;  // SectionBitOne (offset 424)
  std::uint8_t sectionBitTwo = 0;  // SectionBitTwo (offset 423)
};

// BOARD.XBD with those paths, USER.XBD with two users, the user-name
// index kIndexUsers and the directories that the paths name (relative to
// the main directory), with no message area, file section, event or door
// file yet.
void WriteBoard(const std::string& dir, const BoardPaths& paths = {});

// A board that converts without errors: WriteBoard with an empty MSG.XBD,
// MAINFILE.XBD and EVENT.XBD (the protocol and door tables are made by the
// run itself).
void WriteCleanBoardWithAllFiles(const std::string& dir, const BoardPaths& paths = {});

// A board with a file of every kind that converts without errors: two
// areas (GENERAL with two headers in MSG\GENERAL.HDR, and "$"), the
// section UPLOADS with one entry in FILES\UPLOADS.XBD, one event, one
// protocol, DOORMAIN naming the empty nested table GAMES, and the board's
// program files XBD.EXE, XBD.OVR, XBDDSORT.EXE, XBDPURGE.EXE,
// XBDEXPRT.EXE and XBDUSER.EXE, plus XBDOLD.225 left by an earlier run.
void WriteSampleBoard(const std::string& dir);

// The users of the index that WriteBoard writes: user 1 "SYSOP" with slot
// 4 "THE BOSS"; user 2 "SECOND USER" with every other slot empty; user 3
// with nothing at all. Record 4 is cut short, so it is no user.
inline constexpr std::int16_t kIndexUsers = 3;
PrimaryIndexRecord IndexRecord(const std::vector<std::string>& slots);

template <typename Record>
void WriteRecords(const std::string& path, const std::vector<Record>& records,
                  const Bytes& trailing = {}) {
  Bytes bytes = xbd::testing::ToBytes(records);
  bytes.insert(bytes.end(), trailing.begin(), trailing.end());
  xbd::testing::WriteFile(path, bytes);
}

// Every whole record of a file; fails the test when the size is no
// multiple of the record size.
template <typename Record>
std::vector<Record> ReadRecords(const std::string& path) {
  Bytes bytes = xbd::testing::ReadFile(path);
  EXPECT_EQ(bytes.size() % sizeof(Record), 0u) << path;
  std::vector<Record> records(bytes.size() / sizeof(Record));
  if (!records.empty())
    std::memcpy(static_cast<void*>(records.data()), bytes.data(), records.size() * sizeof(Record));
  return records;
}

// Old records with a distinct value in every byte and stray bytes after
// the end of every string, so that a field taken from the wrong place or
// a string tail carried along shows. Every boolean is 0; the fields that
// steer a step are set as named.
MessageAreaRecord206 SampleArea(int seed, const std::string& name, const std::string& fileName);
MessageHeader225 SampleHeader(int seed, const std::string& date, char status);
FileSectionRecord225 SampleSection(int seed, const std::string& name, const std::string& dir,
                                   const std::string& fileName);
FileEntryRecord225 SampleEntry(int seed);
// A door table entry; type 'd' names a nested table.
DoorRecord225 DoorEntry(int seed, char type, const std::string& name);

// A whole record of `size` bytes whose byte i holds seed + i.
Bytes PatternRecord(int seed, std::size_t size);

// Lines of a screen ("\n") or a CONVERT.LOG ("\r\n").
std::vector<std::string> ScreenLines(const std::string& screen);
std::vector<std::string> LogLines(const std::string& log);

}  // namespace xbd::convert::testing
