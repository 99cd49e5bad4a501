// CONVERT's file section records over any 79 bytes and any section flag
// values from the system record: constants, flag bits and clean strings.
#include <cstddef>
#include <cstdint>

#include "convert/file_section_conversion.h"
#include "fuzz/name_index.h"
#include "fuzz/record_checks.h"
#include "layouts/file_section_record_225.h"
#include "layouts/file_section_record_226.h"

namespace xbd::fuzz {
namespace {

constexpr const char* kName = "FileSectionRecord226";

// A flag bit fed from a byte ends set when the byte is 1 or 2.
bool SetsBit(Byte mode) { return mode == 1 || mode == 2; }

void CheckConverted(const convert::BoardPaths& board, const FileSectionRecord226& section) {
  RequireCleanStringsAndBooleans(kFileSectionRecord226Layout, RecordBytes(section));
  Require(section.SectionDate == "01-01-80", kName, "SectionDate 01-01-80");
  for (const String<40>& line : section.SectionTextLines)
    Require(line.length == 0 && IsClean(line), kName, "SectionTextLines empty");
  Require(section.SectionByteB == 0 && section.SectionByteC == 0 && AllEqual(section.Reserved325, 0), kName,
          "SectionByteB, SectionByteC and reserved bytes = 0");
  const Byte flags = section.SectionFlags;
  Require((flags & 0xE0) == 0, kName, "SectionFlags: bits 5..7 never set");
  Require(((flags >> 1) & 1) == SetsBit(board.sectionFlagOne) &&
              ((flags >> 2) & 1) == SetsBit(board.sectionFlagTwo),
          kName, "SectionFlags bits 1 and 2 from the section flag values");
  Require(!(flags & 0x10) || (flags & 0x08), kName, "SectionFlags: bit 4 only with bit 3");
}

}  // namespace
}  // namespace xbd::fuzz

// The input: the two section flag values, then the old record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbd;
  if (size < 2) return 0;
  convert::BoardPaths board;
  board.sectionFlagOne = data[0];
  board.sectionFlagTwo = data[1];
  const FileSectionRecord225 old = fuzz::RecordFrom<FileSectionRecord225>(data + 2, size - 2);
  FileSectionRecord226 section;
  ZeroRecord(section);
  convert::UserNames names = fuzz::SmallNameIndex();
  convert::BuildSection(names, board, old, section);
  fuzz::CheckConverted(board, section);
  return 0;
}
