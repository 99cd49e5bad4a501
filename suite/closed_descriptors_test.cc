// Every program started with its standard input or output closed: the
// descriptor of the screen must not go to the first board file opened, or
// the screen would be written into the board (and board bytes read as
// answers). The board must end exactly as with the descriptors open.
#include <gtest/gtest.h>

#include <string>

#include "sample/sample_board.h"
#include "suite/clean_run.h"
#include "suite/small_boards.h"

namespace xbd::testing {
namespace {

class ClosedDescriptorsTest : public ::testing::TestWithParam<const ProgramCase*> {};

TEST_P(ClosedDescriptorsTest, ClosedOutputLeavesTheBoardAsAnOpenOne) {
  const ProgramCase& program = *GetParam();
  const BoardTree& original = SmallBoard(program.board);
  const CleanRun open = RunOnCopy(program, original, OptionsFor(program));
  ASSERT_EQ(open.run.status, 0) << open.run.out;

  RunOptions options = OptionsFor(program);
  options.closeOutput = true;
  const CleanRun closed = RunOnCopy(program, original, options);
  EXPECT_EQ(closed.run.status, 0) << closed.run.out;
  EXPECT_EQ(TreeDifference(open.after, closed.after), "");
}

// A closed standard input is end of input, as an empty one is.
TEST_P(ClosedDescriptorsTest, ClosedInputAndOutputReadAsEndOfInput) {
  const ProgramCase& program = *GetParam();
  const BoardTree& original = SmallBoard(program.board);
  RunOptions options = OptionsFor(program);
  options.input = "";
  const CleanRun empty = RunOnCopy(program, original, options);

  options.closeInput = true;
  options.closeOutput = true;
  const CleanRun closed = RunOnCopy(program, original, options);
  EXPECT_EQ(closed.run.status, empty.run.status) << closed.run.out;
  EXPECT_EQ(TreeDifference(empty.after, closed.after), "");
}

std::vector<const ProgramCase*> EveryProgram() {
  std::vector<const ProgramCase*> programs;
  for (const ProgramCase& program : AllPrograms()) programs.push_back(&program);
  return programs;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ClosedDescriptorsTest, ::testing::ValuesIn(EveryProgram()),
                         [](const ::testing::TestParamInfo<const ProgramCase*>& info) {
                           return std::string(info.param->name);
                         });

// RECAST2 stops while BOARD.XBD is open: with the refusal of a board that
// RECAST1 has not upgraded, and with the failure report of a system record
// cut short. Neither may land in BOARD.XBD.
TEST(ClosedOutputTest, FailureReportStaysOutOfTheOpenBoardFile) {
  BoardTree cutShort = SmallBoard(BoardKind::Recast1Done);
  ASSERT_NE(FindFolded(cutShort, "BOARD.XBD"), nullptr);
  cutShort["BOARD.XBD"].resize(1000);  // no layout's whole records
  const struct {
    const char* name;
    BoardTree original;
    int status;
  } cases[] = {{"pre-2.06 board", SmallBoard(BoardKind::Pre206), 1}, {"short record", cutShort, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.args = {"/M"};
    options.closeOutput = true;
    TempDir dir;
    WriteTree(dir.path(), c.original);
    const RunResult run = xbd::testing::Run("xbd-recast2", dir.path(), options);
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_EQ(TreeDifference(c.original, ReadTree(dir.path())), "");
  }
}

// CONVERT shows a progress counter for every record; on a board with many
// messages its screen fills the buffer while the message area file is open
// for the header pass, and the screen would be written into that file.
TEST(ClosedOutputTest, ConvertKeepsItsScreenOutOfTheBoard) {
  sample::SampleBoardOptions big;
  big.version = sample::BoardVersion::V225;
  big.messages = 5000;
  TempDir made;
  ASSERT_EQ(sample::WriteSampleBoard(made / "board", big), "");
  const BoardTree original = ReadTree(made / "board");
  const ProgramCase& convert = AllPrograms().back();
  ASSERT_EQ(std::string(convert.program), "xbd-convert");

  const CleanRun open = RunOnCopy(convert, original, OptionsFor(convert));
  ASSERT_EQ(open.run.status, 0) << LastOf(open.run.out);
  ASSERT_GT(open.run.out.size(), 1u << 17);  // the screen outgrows its buffer
  RunOptions options = OptionsFor(convert);
  options.closeOutput = true;
  const CleanRun closed = RunOnCopy(convert, original, options);
  EXPECT_EQ(closed.run.status, 0);
  EXPECT_EQ(TreeDifference(open.after, closed.after), "");
}

}  // namespace
}  // namespace xbd::testing
