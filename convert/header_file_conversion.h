// The record converter of one message area's header file (.HDR): 103-byte
// MessageHeader225 records to 178-byte MessageHeader226 records, with the
// sender's and addressee's names looked up.
#pragma once

#include <string>

#include "convert/convert_run.h"
#include "layouts/message_header_225.h"
#include "layouts/message_header_226.h"
#include "records/fields.h"

namespace xbd::convert {

// The date of an area whose header file gave none: it was empty, or its
// step failed before the first record.
inline constexpr const char* kUndatedArea = "01-01-80";

// Characters 1-2, 4-5 and 9-10 of a message date joined by dashes;
// characters past the end of the date give nothing ("03/15/1991" gives
// "03-15-91", "1/5/91" gives "1/-/9-").
std::string AreaDateFrom(const String<10>& messageDate);

// The new record of one header, into `header`, which arrives zeroed; the
// two names come from LookUpUserName.
void BuildHeader(UserNames& names, const MessageHeader225& old, MessageHeader226& header);

// The record converter of a header file. Gives the area's date: the
// dashed date of the first record, taken as that record is read, so that
// the area keeps it also when a later record cannot be written; otherwise
// kUndatedArea.
std::string ConvertHeaderFile(ConvertRun& run, const std::string& fileName, const std::string& oldName);

}  // namespace xbd::convert
