// Every data file that a program reads, cut short at a few lengths around
// one record or replaced by random bytes: the program ends by itself,
// without a signal or a sanitizer report, and loses no byte of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "suite/clean_run.h"
#include "suite/small_boards.h"

namespace xbd::testing {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The record size of a board file, by its name and place.
std::size_t RecordSizeOf(const std::string& path, BoardKind board) {
  const std::string name = FoldedName(path);
  const bool pre206 = board == BoardKind::Pre206;
  if (name == "BOARD.XBD") return pre206 ? 998 : 1062;
  if (name == "USER.XBD") return pre206 ? 919 : 936;
  if (name == "PRIMARY.NDX") return 343;
  if (name == "EVENT.XBD") return 133;
  if (name == "PROTO.XBD" || (name.starts_with("DOOR") && EndsWith(name, ".XBD"))) return 212;
  if (EndsWith(name, "/MSG.XBD") || name == "MSG.XBD") return 272;
  if (EndsWith(name, "/MAINFILE.XBD") || name == "MAINFILE.XBD") return 79;
  if (EndsWith(name, ".HDR")) return 103;
  if (EndsWith(name, ".XBD")) return 122;  // a file section's transfer file
  return 128;                              // message texts, in 128-byte blocks
}

// The damaged copies of one file: cut to 0, 1, one record less one byte
// and one record and one byte, and the same length of random bytes.
std::vector<Bytes> DamagedCopies(const Bytes& bytes, std::size_t recordSize, std::uint32_t seed) {
  std::vector<Bytes> copies;
  std::set<std::size_t> lengths;
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, recordSize - 1, recordSize + 1})
    if (length < bytes.size()) lengths.insert(length);
  for (std::size_t length : lengths) copies.emplace_back(bytes.begin(), bytes.begin() + length);
  std::mt19937 random(seed);
  Bytes noise(std::max(bytes.size(), recordSize));
  for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
  copies.push_back(noise);
  return copies;
}

class DamagedFileTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(DamagedFileTest, EndsByItselfAndLosesNothing) {
  const ProgramCase& program = GetParam();
  const BoardTree& original = SmallBoard(program.board);
  std::uint32_t seed = 1;
  for (const auto& [path, bytes] : original) {
    if (!program.reads(path)) continue;
    for (const Bytes& copy : DamagedCopies(bytes, RecordSizeOf(path, program.board), seed++)) {
      BoardTree damaged = original;
      damaged[path] = copy;
      const CleanRun run = RunOnCopy(program, damaged, OptionsFor(program));
      const std::string where = path + " of " + std::to_string(copy.size()) + " bytes, status " +
                                std::to_string(run.run.status) + ":\n" + LastOf(run.run.out);
      EXPECT_EQ(EndedByItself(run.run), "") << where;
      EXPECT_EQ(LostBytes(program, damaged, run.after), "") << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, DamagedFileTest, ::testing::ValuesIn(AllPrograms()),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace xbd::testing
