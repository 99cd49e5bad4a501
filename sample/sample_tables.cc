/*
 * Writes the event, protocol and door tables from the constant lists below, one record for each
 * list entry. For each entry a record is zeroed, a FieldPacker lays the fields into its raw byte
 * area, and the record is appended. Names and commands are the same on every board; the levels,
 * times and switches that vary come from the Tables stream, under item 1 for events and 11 to 15
 * for the five door tables.
 */
#include "sample/sample_tables.h"

#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "layouts/door_records.h"
#include "layouts/event_records.h"
#include "layouts/protocol_records.h"

namespace xbd::sample {
namespace {

// Lays fields end to end into a record's bytes: a text as string[N] (its
// length byte, the characters, zeros after them), a byte, a word.
class FieldPacker {
 public:
  // Keeps a pointer to the caller's bytes and owns nothing, so the record must outlive the packer.
  // It must also be zeroed beforehand, since the packer does not write the zeros behind a short
  // text.
  FieldPacker(std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  // A text takes its full width whatever its length: PutText(5, "02:30") writes the byte 5 and
  // five characters and moves on by 6. A longer text is cut to the capacity, which must not exceed
  // 255 because the length is one byte. A field that does not fit is left out whole, without an
  // error, and the position stays where it was.
  FieldPacker& PutText(std::size_t capacity, std::string_view text) {
    const std::size_t n = text.size() < capacity ? text.size() : capacity;
    if (Fits(capacity + 1)) {
      bytes_[at_] = static_cast<std::uint8_t>(n);
      std::memcpy(bytes_ + at_ + 1, text.data(), n);
      at_ += capacity + 1;
    }
    return *this;
  }
  FieldPacker& PutByte(std::uint8_t value) {
    if (Fits(1)) bytes_[at_++] = value;
    return *this;
  }
  // Low byte first, as on the PC: 258 is stored as 2, then 1.
  FieldPacker& PutWord(std::uint16_t value) {
    return PutByte(static_cast<std::uint8_t>(value & 0xFF)).PutByte(static_cast<std::uint8_t>(value >> 8));
  }

 private:
  // Each write asks this first, so at_ never passes size_.
  bool Fits(std::size_t n) const { return at_ + n <= size_; }
  std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Event {
  const char* name;
  const char* time;
  std::uint8_t days;  // bit 0 Sunday .. bit 6 Saturday
  const char* command;
};
// 0x7F sets all seven day bits. 0x41 sets bits 0 and 6, so the file lists are sorted on Sundays
// and Saturdays.
constexpr Event kEvents[] = {
    {"Mail export", "02:30", 0x7F, "XBDEXPRT.EXE /ALL"},
    {"Mail import", "02:45", 0x7F, "XBDIMPRT.EXE /ALL"},
    {"Nightly maintenance", "03:00", 0x7F, "XBDPURGE.EXE"},
    {"Sort the file lists", "04:00", 0x41, "XBDFSORT.EXE"},
};

struct Protocol {
  const char* name;
  char key;
  const char* send;
  const char* receive;
  bool batch;
};
// The receive commands of the batch protocols have no %3, while those of the two single-file ones
// do.
constexpr Protocol kProtocols[] = {
    {"Xmodem", 'X', "DSZ port %1 sx %3", "DSZ port %1 rx %3", false},
    {"Xmodem-1K", 'K', "DSZ port %1 sx -k %3", "DSZ port %1 rx -k %3", false},
    {"Ymodem", 'Y', "DSZ port %1 sb %3", "DSZ port %1 rb", true},
    {"Ymodem-G", 'G', "DSZ port %1 sb -g %3", "DSZ port %1 rb -g", true},
    {"Zmodem", 'Z', "DSZ port %1 sz %3", "DSZ port %1 rz", true},
};

struct Door {
  const char* name;
  char type;  // 'd': the name is that of a nested door table
  const char* command;
};
constexpr char kRunsProgram = 'e';
// The fourth entry has no command: its name, kNestedDoorTable, is also the base name under which
// WriteDoorTables writes the game doors.
constexpr Door kMainDoors[] = {
    {"Trade Wars 2002", kRunsProgram, "C:\\DOORS\\TW2002\\TW.BAT %1"},
    {"Legend of the Red Dragon", kRunsProgram, "C:\\DOORS\\LORD\\START.BAT %1"},
    {"Barren Realms Elite", kRunsProgram, "C:\\DOORS\\BRE\\BRE.BAT %1"},
    {kNestedDoorTable, kNestedTableEntry, ""},
    {"Online Poll", kRunsProgram, "C:\\DOORS\\POLL\\POLL.EXE"},
};
constexpr Door kGameDoors[] = {
    {"Chess", kRunsProgram, "C:\\DOORS\\CHESS\\CHESS.BAT %1"},
    {"Blackjack", kRunsProgram, "C:\\DOORS\\BJ\\BJ.EXE %1"},
    {"Hangman", kRunsProgram, "C:\\DOORS\\HANGMAN\\HANG.EXE %1"},
};
constexpr Door kFileDoors[] = {
    {"File Finder", kRunsProgram, "C:\\DOORS\\FIND\\FIND.EXE %1"},
    {"Archive Viewer", kRunsProgram, "C:\\DOORS\\VIEW\\VIEW.EXE %1"},
};
constexpr Door kSysopMainDoors[] = {
    {"User Editor", kRunsProgram, "XBDUSER.EXE"},
    {"Path Editor", kRunsProgram, "XBDPATH.EXE"},
};
constexpr Door kSysopFileDoors[] = {
    {"File Counter", kRunsProgram, "XBDFCNT.EXE"},
};

void WriteDoorTable(BoardDirectory& directory, const SampleContext& board, int table, const std::string& base,
                    std::span<const Door> doors) {
  BufferedFile file(directory, base + ".XBD");
  // Adding 10 keeps the door streams clear of item 1, which the events use. Two tables with the
  // same number would draw the same levels and minutes.
  SampleRandom random(board.seed(), Stream::Tables, 10 + static_cast<std::uint64_t>(table));
  for (const Door& door : doors) {
    DoorRecord225 r;
    ZeroRecord(r);
    static constexpr Byte kLevels[] = {10, 20, 50, 100};
    r.DoorBytesA[0] = random.Pick(kLevels);                       // level needed
    // Element 1 between these two is not set and stays zero.
    r.DoorBytesA[2] = static_cast<Byte>(random.Between(10, 60));  // minutes allowed
    r.DoorEntryName = door.name;
    r.DoorEntryType = door.type;
    // The two texts take 81 + 13 = 94 bytes. For the nested table entry both are empty but still
    // take up their full width.
    FieldPacker(r.DoorBytesB, sizeof r.DoorBytesB)
        .PutText(80, door.command)
        .PutText(12, door.type == kNestedTableEntry ? "" : "DOOR.SYS");  // the drop file
    file.AppendRecord(r);
  }
}

}  // namespace

void WriteEventFile(BoardDirectory& directory, const SampleContext& board) {
  BufferedFile file(directory, "EVENT.XBD");
  SampleRandom random(board.seed(), Stream::Tables, 1);
  for (const Event& event : kEvents) {
    EventRecord225 r;
    ZeroRecord(r);
    // The chained calls run from left to right, so the active switch is drawn before the minutes
    // of warning. The fields add up to 31 + 6 + 1 + 1 + 61 + 2 = 102 bytes.
    FieldPacker(r.EventFields, sizeof r.EventFields)
        .PutText(30, event.name)
        .PutText(5, event.time)
        .PutByte(event.days)
        .PutByte(random.Percent(80) ? 1 : 0)  // active
        .PutText(60, event.command)
        .PutWord(static_cast<std::uint16_t>(random.Between(2, 15)));  // minutes of warning
    file.AppendRecord(r);
  }
}

// Takes no context because nothing is drawn: the file is the same on every board.
void WriteProtocolFile(BoardDirectory& directory) {
  BufferedFile file(directory, "PROTO.XBD");
  for (const Protocol& protocol : kProtocols) {
    ProtocolRecord225 r;
    ZeroRecord(r);
    // The order and widths here are the file's layout, 31 + 1 + 81 + 81 + 1 = 195 bytes; a changed
    // width would move every field behind it.
    FieldPacker(r.ProtocolFields, sizeof r.ProtocolFields)
        .PutText(30, protocol.name)
        .PutByte(static_cast<std::uint8_t>(protocol.key))
        .PutText(80, protocol.send)
        .PutText(80, protocol.receive)
        .PutByte(protocol.batch ? 1 : 0);
    file.AppendRecord(r);
  }
}

void WriteDoorTables(BoardDirectory& directory, const SampleContext& board) {
  WriteDoorTable(directory, board, 1, "DOORMAIN", kMainDoors);
  WriteDoorTable(directory, board, 2, "DOORFILE", kFileDoors);
  WriteDoorTable(directory, board, 3, "DOORSYSM", kSysopMainDoors);
  WriteDoorTable(directory, board, 4, "DOORSYSF", kSysopFileDoors);
  // The base name must be the one that the nested entry in kMainDoors carries, or that entry would
  // point to a table that is not written here.
  WriteDoorTable(directory, board, 5, kNestedDoorTable, kGameDoors);
}

}  // namespace xbd::sample
