#include "recast/message_text_upgrade.h"

#include <cstdint>
#include <cstring>

#include "records/causes.h"
#include "records/console.h"
#include "records/failure.h"
#include "records/range_check.h"
#include "records/record_file.h"

namespace xbd {
namespace {

constexpr std::size_t kBlockSize = 128;

std::uint8_t UpgradeByte(std::uint8_t byte) {
  if (byte == 175) return 13;
  if (byte == 176) return 255;
  return byte;
}

}  // namespace

bool UpgradeMessageTextFile(BoardDisk& disk, Console& console, std::string_view dosName) {
  RecordFile text(disk);
  // Only a missing file is passed over. Any other failure leaves the file
  // closed, and taking the block count then stops the program (code 103).
  const int opened = text.OpenExisting(dosName, kBlockSize);
  if (opened == code::kFileNotFound) return false;
  // The failure report that follows names no file.
  if (opened != code::kOk) TellWhyNotOpened(disk, dosName);
  std::int32_t count = 0;
  Checked(text.Count(count));
  // Block numbers are 16-bit: a file of 4,194,304 bytes or more stops here.
  const std::int16_t blocks = RangeChecked<std::int16_t>(count);

  std::uint8_t block[kBlockSize];
  for (std::int16_t b = 0; b < blocks; ++b) {
    std::memset(block, 255, sizeof block);
    Checked(text.Seek(b));
    Checked(text.Read(block));
    for (std::uint8_t& byte : block) byte = UpgradeByte(byte);
    Checked(text.Seek(b));
    Checked(text.Write(block));
    console.WriteProgress(b + 1);
  }
  Checked(text.Close());
  return true;
}

}  // namespace xbd
