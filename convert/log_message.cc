#include "convert/log_message.h"

#include "records/console.h"
#include "records/failure.h"
#include "records/text_file.h"

namespace xbd::convert {
namespace {

constexpr char kLogName[] = "CONVERT.LOG";

bool IsCountedError(std::uint8_t kind) {
  return kind == kind::kFileNotFound || kind == kind::kCannotOpenOld ||
         kind == kind::kCannotCreateNew;
}

std::string MessageLine(std::uint8_t subject, std::uint8_t kind, const std::string& text) {
  if (subject == subject::kNestedDoorTable) return "";
  switch (kind) {
    case kind::kFileNotFound: return "File not found!!";
    case kind::kCannotOpenOld: return "Unable to open old " + SubjectText(subject) + ".";
    case kind::kCannotCreateNew: return "Unable to create new " + SubjectText(subject) + ".";
    case kind::kSuccess: return "Conversion successful.";
    case kind::kPrevents: return "This error prevents coversion of " + SubjectText(subject) + ".";
    default: return text;  // kind 0 and 6..255
  }
}

// Creates CONVERT.LOG when it is missing, then opens it for appending.
// False when it exists but cannot be appended to (read-only, say).
bool OpenLog(BoardDisk& disk, TextFile& log) {
  {
    TextFile probe(disk);
    int found = probe.OpenForReading(kLogName);
    if (found == code::kOk) {
      Ignored(probe.Close());
    } else if (found == code::kFileNotFound) {
      Checked(probe.Create(kLogName));
      Checked(probe.Close());
    }
  }
  return log.OpenForAppending(kLogName) == code::kOk;
}

}  // namespace

std::string SubjectText(std::uint8_t subject) {
  switch (subject) {
    case subject::kBoard: return "BOARD.XBD";
    case subject::kUser: return "USER.XBD";
    case subject::kMessageAreas: return "MSG.XBD";
    case subject::kHeaderFiles: return "Message .HDR files";
    case subject::kHeaderFile: return "Message .HDR file";
    case subject::kMainFile: return "MAINFILE.XBD";
    case subject::kTransferFile: return "Transfer section .XBD file";
    case subject::kTransferFiles: return "Transfer section .XBD files";
    case subject::kProtocols: return "PROTO.XBD";
    case subject::kDoorMain: return "DOORMAIN.XBD";
    case subject::kDoorFile: return "DOORFILE.XBD";
    case subject::kDoorSysMain: return "DOORSYSM.XBD";
    case subject::kDoorSysFile: return "DOORSYSF.XBD";
    case subject::kEvents: return "EVENT.XBD";
    default: return "";
  }
}

void CountError(ConvertRun& run) {
  if (run.ErrorCount < 255) ++run.ErrorCount;
}

void LogLine(ConvertRun& run, const std::string& text) { LogMessage(run, 0, kind::kText, text); }

void LogMessage(ConvertRun& run, std::uint8_t subject, std::uint8_t kind, const std::string& text) {
  // A log that cannot be appended to loses only its line: the message is
  // still shown and counted, so that a run with errors never passes for a
  // clean one.
  TextFile log(run.disk);
  bool logged = OpenLog(run.disk, log);
  std::string line = MessageLine(subject, kind, text);
  if (kind == kind::kSuccess) WriteLine();  // ends the progress counter's line
  WriteLine(line);
  if (logged) {
    Checked(log.WriteLine(line));
    Checked(log.Close());
  }
  if (!IsCountedError(kind)) return;
  CountError(run);
  if (subject == subject::kMessageAreas) LogMessage(run, subject::kHeaderFiles, kind::kPrevents);
  if (subject == subject::kMainFile) LogMessage(run, subject::kTransferFiles, kind::kPrevents);
}

}  // namespace xbd::convert
