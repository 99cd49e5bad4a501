// CONVERT.LOG and the fixed message table. Every message is one line on the
// screen and in CONVERT.LOG (CR LF, appended across runs, no prefix).
#pragma once

#include <cstdint>
#include <string>

#include "convert/convert_log.h"

namespace xbd::convert {

// The text of a subject; empty for subjects without one.
std::string SubjectText(LogSubject subject);

// Shows and logs one message, counts it when it is an error (kinds 1 to 3)
// and writes its follow-up (subject 3 -> 4, subject 6 -> 8). The line of
// kind 0 (and of the kinds past the table, 6 to 255) is `text`; under
// subject 100 every line is empty. When CONVERT.LOG exists but cannot be
// opened for appending, the message is still shown and counted; only the
// log line is lost.
void LogMessage(ConvertLog& log, LogSubject subject, LogKind kind, const std::string& text = "");

// Shows and logs one line of free text (kind 0), not counted.
void LogLine(ConvertLog& log, const std::string& text);

// Counts one error without a message of its own (saturating at 255).
void CountError(ConvertLog& log);

}  // namespace xbd::convert
