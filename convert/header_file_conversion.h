// The record converter of one message area's header file (.HDR): 103-byte
// MessageHeader225 records to 178-byte MessageHeader226 records, with the
// sender's and addressee's names looked up.
#pragma once

#include <string>

#include "layouts/message_header_225.h"
#include "layouts/message_header_226.h"
#include "records/fields.h"

namespace xbd::convert {

// The date that the current area's header step produced: the dashed date
// of the header file's first record, or "01-01-80" when the file was empty
// or its step failed. The header pass sets it before each step and stores
// it in the area record afterwards.
extern std::string PendingAreaDate;

inline constexpr const char* kUndatedArea = "01-01-80";

// Characters 1-2, 4-5 and 9-10 of a message date joined by dashes;
// characters past the end of the date give nothing ("03/15/1991" gives
// "03-15-91", "1/5/91" gives "1/-/9-").
std::string AreaDateFrom(const String<10>& messageDate);

// The new record of one header, into `header`, which arrives zeroed; the
// two names come from LookUpUserName.
void BuildHeader(const MessageHeader225& old, MessageHeader226& header);

void ConvertHeaderFile(const std::string& fileName, const std::string& oldName);

}  // namespace xbd::convert
