#include "convert/main_directory_check.h"

#include <string>
#include <utility>

#include "layouts/stage_by_size.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

constexpr char kBoardFile[] = "BOARD.XBD";
constexpr char kUserFile[] = "USER.XBD";
constexpr char kRunRecastFirst[] = ": run RECAST1 and RECAST2 first.";

}  // namespace

MainDirectoryCheck CheckMainDirectory(BoardDisk& disk) {
  RecordFile board(disk);
  int result = board.OpenExisting(kBoardFile, 128);
  if (result != code::kOk) return {MainDirectoryCheck::Outcome::NotMainDirectory, result, {}};
  Checked(board.Close());
  const LayoutEra boardEra = EraBySize(kSystemFileSizes, FileBytes(disk, kBoardFile), LayoutEra::V206To225);
  if (boardEra == LayoutEra::V226) return {MainDirectoryCheck::Outcome::AlreadyConverted, 0, {}};
  if (boardEra == LayoutEra::Pre206)
    return {MainDirectoryCheck::Outcome::BeforeRecast, 0,
            WrongLayoutLine(kBoardFile, kSystemFileSizes, boardEra, kRunRecastFirst)};
  // Only the layout before 2.06 is refused here: a USER.XBD of 2.26 beside
  // a 2.25 BOARD.XBD is what a run cut short leaves, and the rerun handles it.
  if (std::string refusal = WrongStageRefusal(disk, kUserFile, kUserFileSizes, LayoutEra::V206To225,
                                              {.pre206 = kRunRecastFirst});
      !refusal.empty())
    return {MainDirectoryCheck::Outcome::BeforeRecast, 0, std::move(refusal)};
  return {MainDirectoryCheck::Outcome::MainDirectory, 0, {}};
}

}  // namespace xbd::convert
