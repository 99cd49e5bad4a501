/*
 * Handles the operations that Begin's count cannot pass: lists the kind, sets the next stop and
 * returns the planned code or 0.
 */
#include "records/board_disk.h"

#include "records/program_end.h"

namespace xbd {

int BoardDisk::Notable(FileOperation operation) {
  const std::int64_t at = operations_;
  if (plan_.listKinds) kinds_ += static_cast<char>(operation);
  if (plan_.listKinds)
    nextNotable_ = at + 1;
  else
    nextNotable_ = plan_.failAt > at ? plan_.failAt : INT64_MAX;
  return at == plan_.failAt ? plan_.code : 0;
}

void BoardDisk::EndOnBreak() { throw ProgramEnd{255, "", true}; }

}  // namespace xbd
