/*
 * Leaves judging the user file's layout to the shared stage-by-size check, supplying only sizes,
 * era and wording.
 */
#include "patches/user_file_layout.h"

#include "layouts/stage_by_size.h"

namespace xbd {

std::string OtherUserLayoutRefusal(BoardDisk& disk, std::string_view dosName) {
  // Each text directly follows the version number in the refusal line, so it brings its own
  // punctuation.
  return WrongStageRefusal(
      disk, dosName, kUserFileSizes, LayoutEra::V206To225,
      {.pre206 = ": run RECAST1 first.", .v226 = ", which this program does not work on."});
}

}  // namespace xbd
