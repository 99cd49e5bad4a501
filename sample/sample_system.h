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
// RECAST1's upgrade and BRDMEND's repair are restated here on purpose,
// not taken from recast/ or patches/: the whole migration of a sample
// board is checked against this record, which means something only while
// it is a statement of its own. It shares the layouts alone (the 2.06
// TextH through SetTextH206, which the layout defines).
SystemRecord206 UpgradedSystem(const SystemRecordPre206& old);

void WriteSystemFile(BoardDirectory& directory, const SampleContext& board);

}  // namespace xbd::sample
