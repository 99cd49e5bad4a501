/*
 * Shows each message on the console, appends it to CONVERT.LOG when that can be opened, and counts
 * the errors. LogMessage does this in a fixed order: open the log, word the line, show it, write
 * it, close the file, count. For two subjects it then calls itself once more to say which files
 * will not be converted as a result. The log is opened afresh for every message and not held open
 * in between.
 */
#include "convert/log_message.h"

#include "records/console.h"
#include "records/failure.h"
#include "records/text_file.h"

namespace xbd::convert {
namespace {

constexpr char kLogName[] = "CONVERT.LOG";

// kPrevents is not in this list, so the follow-up lines are not counted and cannot lead to further
// ones.
bool IsCountedError(LogKind kind) {
  return kind == LogKind::kFileNotFound || kind == LogKind::kCannotOpenOld ||
         kind == LogKind::kCannotCreateNew;
}

std::string MessageLine(LogSubject subject, LogKind kind, const std::string& text) {
  // This subject gets an empty line for every kind, but its errors are still counted.
  if (subject == LogSubject::kNestedDoorTable) return "";
  switch (kind) {
    case LogKind::kFileNotFound:
      return "File not found!!";
    case LogKind::kCannotOpenOld:
      return "Unable to open old " + SubjectText(subject) + ".";
    case LogKind::kCannotCreateNew:
      return "Unable to create new " + SubjectText(subject) + ".";
    case LogKind::kSuccess:
      return "Conversion successful.";
    case LogKind::kPrevents:
      return "This error prevents coversion of " + SubjectText(subject) + ".";
    default:
      return text;  // kind 0 and 6..255
  }
}

// Creates CONVERT.LOG when it is missing, then opens it for appending.
// False when it exists but cannot be appended to (read-only, say).
bool OpenLog(BoardDisk& disk, TextFile& log) {
  {
    TextFile probe(disk);
    int found = probe.OpenForReading(kLogName);
    // Any other result of the probe is left to OpenForAppending, whose answer decides.
    if (found == code::kOk) {
      Ignored(probe.Close());
    } else if (found == code::kFileNotFound) {
      // Failing to create the log goes through Checked, unlike failing to append to it, which only
      // makes the function return false.
      Checked(probe.Create(kLogName));
      Checked(probe.Close());
    }
  }
  return log.OpenForAppending(kLogName) == code::kOk;
}

}  // namespace

std::string SubjectText(LogSubject subject) {
  switch (subject) {
    case LogSubject::kBoard:
      return "BOARD.XBD";
    case LogSubject::kUser:
      return "USER.XBD";
    case LogSubject::kMessageAreas:
      return "MSG.XBD";
    case LogSubject::kHeaderFiles:
      return "Message .HDR files";
    case LogSubject::kHeaderFile:
      return "Message .HDR file";
    case LogSubject::kMainFile:
      return "MAINFILE.XBD";
    case LogSubject::kTransferFile:
      return "Transfer section .XBD file";
    case LogSubject::kTransferFiles:
      return "Transfer section .XBD files";
    case LogSubject::kProtocols:
      return "PROTO.XBD";
    case LogSubject::kDoorMain:
      return "DOORMAIN.XBD";
    case LogSubject::kDoorFile:
      return "DOORFILE.XBD";
    case LogSubject::kDoorSysMain:
      return "DOORSYSM.XBD";
    case LogSubject::kDoorSysFile:
      return "DOORSYSF.XBD";
    case LogSubject::kEvents:
      return "EVENT.XBD";
    // Subjects without a case, such as kNone, give an empty text.
    default:
      return "";
  }
}

void CountError(ConvertLog& log) {
  // The count stops at 255; a 256th error leaves it there.
  if (log.ErrorCount < 255) ++log.ErrorCount;
}

void LogLine(ConvertLog& log, const std::string& text) {
  LogMessage(log, LogSubject::kNone, LogKind::kText, text);
}

void LogMessage(ConvertLog& log, LogSubject subject, LogKind kind, const std::string& text) {
  // A log that cannot be appended to loses only its line: the message is
  // still shown and counted, so that a run with errors never passes for a
  // clean one.
  TextFile file(log.disk);
  bool logged = OpenLog(log.disk, file);
  std::string line = MessageLine(subject, kind, text);
  if (kind == LogKind::kSuccess) log.console.WriteLine();  // ends the progress counter's line
  log.console.WriteLine(line);
  if (logged) {
    // Once the log is open, a failed write or close is no longer passed over.
    Checked(file.WriteLine(line));
    // The file must be closed before the follow-up calls below, which open it again.
    Checked(file.Close());
  }
  if (!IsCountedError(kind)) return;
  CountError(log);
  // These two files list others that have to be converted after them, so their failure stops that
  // work too. The extra line names the group: "Message .HDR files" or "Transfer section .XBD
  // files".
  if (subject == LogSubject::kMessageAreas) LogMessage(log, LogSubject::kHeaderFiles, LogKind::kPrevents);
  if (subject == LogSubject::kMainFile) LogMessage(log, LogSubject::kTransferFiles, LogKind::kPrevents);
}

}  // namespace xbd::convert
