// ConvertLog: CONVERT.LOG and the run's error count, the one thing every
// step writes to, and what a message is made of. The messages themselves
// are in log_message.h.
#pragma once

#include <cstdint>

#include "records/board_disk.h"
#include "records/console.h"

namespace xbd::convert {

// LogSubject: what a message is about; also the step code of a step.
enum class LogSubject : std::uint8_t {
  kNone = 0,               // no text
  kBoard = 1,              // "BOARD.XBD"
  kUser = 2,               // "USER.XBD"
  kMessageAreas = 3,       // "MSG.XBD"
  kHeaderFiles = 4,        // "Message .HDR files"
  kHeaderFile = 5,         // "Message .HDR file"
  kMainFile = 6,           // "MAINFILE.XBD"
  kTransferFile = 7,       // "Transfer section .XBD file"
  kTransferFiles = 8,      // "Transfer section .XBD files"
  kProtocols = 9,          // "PROTO.XBD"
  kDoorMain = 10,          // "DOORMAIN.XBD"
  kDoorFile = 11,          // "DOORFILE.XBD"
  kDoorSysMain = 12,       // "DOORSYSM.XBD"
  kDoorSysFile = 13,       // "DOORSYSF.XBD"
  kEvents = 14,            // "EVENT.XBD"
  kNestedDoorTable = 100,  // an empty line
};

// LogKind: which message. A stored kind past the table (6 to 255) logs
// the text given, as kText does.
enum class LogKind : std::uint8_t {
  kText = 0,             // the text given
  kFileNotFound = 1,     // "File not found!!", counted
  kCannotOpenOld = 2,    // "Unable to open old " + subject + ".", counted
  kCannotCreateNew = 3,  // "Unable to create new " + subject + ".", counted
  kSuccess = 4,          // "Conversion successful."
  kPrevents = 5,         // "This error prevents coversion of " + subject + "."
};

struct ConvertLog {
  ConvertLog(BoardDisk& disk, Console& console) : disk(disk), console(console) {}

  // Where CONVERT.LOG is appended to.
  BoardDisk& disk;
  // Where each logged line is shown too.
  Console& console;

  // Counted errors; saturates at 255 so that a run with errors never ends
  // with status 0.
  std::uint8_t ErrorCount = 0;
};

}  // namespace xbd::convert
