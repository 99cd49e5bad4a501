// The tables of a sample board in its main directory: EVENT.XBD, PROTO.XBD
// and the door tables DOORMAIN.XBD, DOORFILE.XBD, DOORSYSM.XBD and
// DOORSYSF.XBD, of which DOORMAIN names the nested door table GAMES.XBD
// by a 'd' entry.
//
// The migration copies these records without looking inside, except for
// a door entry's name and type; the board software reads them field by
// field, so the sample fills them with names, times and command lines,
// one field after another.
#pragma once

#include "sample/board_directory.h"
#include "sample/sample_context.h"

namespace xbd::sample {

inline constexpr char kNestedDoorTable[] = "GAMES";

void WriteEventFile(BoardDirectory& directory, const SampleContext& board);
void WriteProtocolFile(BoardDirectory& directory);
void WriteDoorTables(BoardDirectory& directory, const SampleContext& board);

}  // namespace xbd::sample
