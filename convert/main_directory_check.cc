#include "convert/main_directory_check.h"

#include "layouts/system_record_206.h"
#include "layouts/system_record_226.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

constexpr char kBoardFile[] = "BOARD.XBD";

// The size of BOARD.XBD in bytes, read as a file of 1-byte records; -1
// when it cannot be learned.
std::int64_t BoardBytes(Disk& disk) {
  RecordFile board(disk);
  if (board.OpenExisting(kBoardFile, 1) != code::kOk) return -1;
  std::int32_t bytes = -1;
  if (board.Count(bytes) != code::kOk) bytes = -1;
  Ignored(board.Close());  // only read
  return bytes;
}

}  // namespace

bool LooksAlreadyConverted(std::int64_t boardBytes) {
  return boardBytes > 0 && boardBytes % kSystemRecord226Size == 0 &&
         boardBytes % kSystemRecord206Size != 0;
}

MainDirectoryCheck CheckMainDirectory(Disk& disk) {
  RecordFile board(disk);
  int result = board.OpenExisting(kBoardFile, 128);
  if (result != code::kOk) return {MainDirectoryCheck::Outcome::NotMainDirectory, result};
  Checked(board.Close());
  if (LooksAlreadyConverted(BoardBytes(disk))) return {MainDirectoryCheck::Outcome::AlreadyConverted};
  return {MainDirectoryCheck::Outcome::MainDirectory};
}

}  // namespace xbd::convert
