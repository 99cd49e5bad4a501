// CONVERT.LOG and the fixed message table. Every message is one line on the
// screen and in CONVERT.LOG (CR LF, appended across runs, no prefix).
#pragma once

#include <cstdint>
#include <string>

#include "convert/convert_run.h"

namespace xbd::convert {

// LogSubject: what a message is about; also the step code of a step.
namespace subject {
inline constexpr std::uint8_t kBoard = 1;            // "BOARD.XBD"
inline constexpr std::uint8_t kUser = 2;             // "USER.XBD"
inline constexpr std::uint8_t kMessageAreas = 3;     // "MSG.XBD"
inline constexpr std::uint8_t kHeaderFiles = 4;      // "Message .HDR files"
inline constexpr std::uint8_t kHeaderFile = 5;       // "Message .HDR file"
inline constexpr std::uint8_t kMainFile = 6;         // "MAINFILE.XBD"
inline constexpr std::uint8_t kTransferFile = 7;     // "Transfer section .XBD file"
inline constexpr std::uint8_t kTransferFiles = 8;    // "Transfer section .XBD files"
inline constexpr std::uint8_t kProtocols = 9;        // "PROTO.XBD"
inline constexpr std::uint8_t kDoorMain = 10;        // "DOORMAIN.XBD"
inline constexpr std::uint8_t kDoorFile = 11;        // "DOORFILE.XBD"
inline constexpr std::uint8_t kDoorSysMain = 12;     // "DOORSYSM.XBD"
inline constexpr std::uint8_t kDoorSysFile = 13;     // "DOORSYSF.XBD"
inline constexpr std::uint8_t kEvents = 14;          // "EVENT.XBD"
inline constexpr std::uint8_t kNestedDoorTable = 100;  // an empty line
}  // namespace subject

// LogKind: which message.
namespace kind {
inline constexpr std::uint8_t kText = 0;           // the text given
inline constexpr std::uint8_t kFileNotFound = 1;   // "File not found!!", counted
inline constexpr std::uint8_t kCannotOpenOld = 2;  // "Unable to open old " + subject + ".", counted
inline constexpr std::uint8_t kCannotCreateNew = 3;  // "Unable to create new " + subject + ".", counted
inline constexpr std::uint8_t kSuccess = 4;        // "Conversion successful."
inline constexpr std::uint8_t kPrevents = 5;       // "This error prevents coversion of " + subject + "."
}  // namespace kind

// The text of a subject; empty for subjects without one.
std::string SubjectText(std::uint8_t subject);

// Shows and logs one message, counts it when it is an error (kinds 1 to 3)
// and writes its follow-up (subject 3 -> 4, subject 6 -> 8). The line of
// kind 0 (and of the kinds past the table, 6 to 255) is `text`; under
// subject 100 every line is empty. When CONVERT.LOG exists but cannot be
// opened for appending, the message is still shown and counted; only the
// log line is lost.
void LogMessage(ConvertRun& run, std::uint8_t subject, std::uint8_t kind,
                const std::string& text = "");

// Shows and logs one line of free text (kind 0), not counted.
void LogLine(ConvertRun& run, const std::string& text);

// Counts one error without a message of its own (saturating at 255).
void CountError(ConvertRun& run);

}  // namespace xbd::convert
