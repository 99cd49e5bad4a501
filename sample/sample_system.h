// The system record of a sample board: BOARD.XBD with one record.
//
// Like the users, the record is made in the pre-2.06 layout, and the 2.25
// board holds it as RECAST1 and BRDMEND leave it. MessagePath and
// FileSectionPath are the options' directories ("MSG\" and "FILES\"
// unless asked otherwise).
#pragma once

#include "layouts/system_record_206.h"
#include "layouts/system_record_pre206.h"
#include "sample/board_directory.h"
#include "sample/sample_context.h"

namespace xbd::sample {

SystemRecordPre206 SampleSystemPre206(const SampleContext& board);

// The record upgraded to 2.06 field by field (constants where the 2.06
// layout has new fields), then repaired: RepairByte 255, RepairFlag 1.
SystemRecord206 UpgradedSystem(const SystemRecordPre206& old);

void WriteSystemFile(BoardDirectory& directory, const SampleContext& board);

}  // namespace xbd::sample
