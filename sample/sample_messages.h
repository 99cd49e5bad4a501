// The message areas of a sample board, in the message directory ("MSG\"
// unless asked otherwise): MSG.XBD, and for every area that has files its
// header file (.HDR) and its message text file (.MSG).
//
// Among the areas are free slots ("*") and one "$" area, which have no
// files. Headers are dated "MM/DD/YYYY", in order, and name real users
// (or user 0, all users). A text file holds the texts one after another
// in 128-byte blocks; before 2.06 a line ends with the byte 175 and a
// message with 176, from 2.06 on with 13 and 255.
#pragma once

#include <string>

#include "layouts/message_area_record_206.h"
#include "layouts/message_header_225.h"
#include "sample/board_directory.h"
#include "sample/sample_context.h"

namespace xbd::sample {

enum class AreaKind { WithFiles, FreeSlot, Dollar };
AreaKind KindOfArea(int index, int areaCount);

MessageAreaRecord206 SampleArea(const SampleContext& board, int index);

void WriteMessageAreas(BoardDirectory& directory, const SampleContext& board);

}  // namespace xbd::sample
