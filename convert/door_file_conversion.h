// The protocol and door step: PROTO.XBD and the door tables from 212-byte
// to 256-byte records. Door tables name nested tables (entries of type d),
// which are converted first, depth first, in the order of their entries.
#pragma once

#include <cstdint>
#include <string>

#include "convert/convert_run.h"
#include "layouts/door_records.h"

namespace xbd::convert {

// The new record of one table entry, into `entry`, which arrives zeroed:
// the old bytes, unchanged, in front of the 44 zero bytes that 2.26 adds.
void BuildTableRecord(const DoorRecord225& old, DoorRecord226& entry);

// The record converter of a table converted under `stepCode`: each old
// record followed by the 44 zero bytes that 2.26 adds.
void ConvertTableRecords(ConvertRun& run, LogSubject stepCode, const std::string& fileName,
                         const std::string& oldName);

// Prepares (creating a missing table empty), scans and converts one table,
// baseName + ".XBD", and before it the tables it names. A table this run
// already converted, or one still being scanned further up a chain of
// nested tables, is passed over.
void ConvertTableFile(ConvertRun& run, LogSubject stepCode, const std::string& baseName);

// PROTO, DOORMAIN, DOORFILE, DOORSYSM and DOORSYSF, in this order.
void ConvertDoorFiles(ConvertRun& run);

}  // namespace xbd::convert
