// The message step: MSG.XBD in the message directory from 272-byte
// MessageAreaRecord206 records to exactly 250 MessageAreaRecord226
// records, then every area's header file, each area dated from its first
// message.
#pragma once

#include <string>

#include "convert/convert_run.h"
#include "layouts/message_area_record_206.h"
#include "layouts/message_area_record_226.h"

namespace xbd::convert {

// The new record of a converted area slot, into `area`, which arrives
// zeroed; the name comes from LookUpUserName and AreaMessageDir is
// `messageDir`, the board's MessageDir.
void BuildArea(UserNames& names, const std::string& messageDir, const MessageAreaRecord206& old,
               MessageAreaRecord226& area);

// The record of a free slot (0-based), into a zeroed `area`.
void BuildFreeSlot(const std::string& messageDir, int slot, MessageAreaRecord226& area);

// The record converter of the step, over the board's MessageDir. Writes
// one record per area slot: old areas converted, the slots after them
// free ("*"). After a complete conversion it runs the header pass. True
// when all 250 area records are on disk: only then is there a converted
// MSG.XBD to move into the main directory.
bool ConvertMessageAreaFile(ConvertRun& run, const std::string& messageDir, const std::string& fileName,
                            const std::string& oldName);

// The header pass over the new MSG.XBD in `messageDir`: converts the
// header file of every area not named exactly "*" or "$" and stores the
// area's date.
void ConvertAllHeaderFiles(ConvertRun& run, const std::string& messageDir);

}  // namespace xbd::convert
