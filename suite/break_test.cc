// Ctrl-C at each question a program asks: the program ends at once with
// status 255 and no message of its own, and the interrupted question has
// changed nothing on disk.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "suite/clean_run.h"
#include "suite/small_boards.h"

namespace xbd::testing {
namespace {

struct BreakCase {
  const char* name;
  const char* program;   // a name of AllPrograms()
  std::string answers;   // typed before the question
  std::string question;  // as the screen shows it
  int showing;           // the question's first, second, ... showing
  bool boardUntouched;   // else the board as a clean run leaves it
};

void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

const ProgramCase& Named(const std::string& name) {
  for (const ProgramCase& program : AllPrograms())
    if (program.name == name) return program;
  throw std::invalid_argument(name);
}

// The screen up to and including the given showing of the question.
std::size_t EndOfQuestion(const std::string& screen, const std::string& question, int showing) {
  std::size_t at = std::string::npos;
  for (int k = 0; k < showing; ++k) {
    at = screen.find(question, at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) return at;
  }
  return at + question.size();
}

class BreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakTest, EndsWith255AndChangesNothing) {
  const BreakCase& test = GetParam();
  const ProgramCase& program = Named(test.program);
  const BoardTree& original = SmallBoard(program.board);
  const CleanRun clean = RunCleanly(program, original).clean;
  const std::size_t asked = EndOfQuestion(clean.run.out, test.question, test.showing);
  ASSERT_NE(asked, std::string::npos) << clean.run.out;

  RunOptions options = OptionsFor(program);
  options.input = test.answers;
  options.sigintAfterOutput = static_cast<int>(asked);
  const CleanRun interrupted = RunOnCopy(program, original, options);
  EXPECT_FALSE(interrupted.run.timedOut);
  EXPECT_FALSE(interrupted.run.signaled);
  EXPECT_EQ(interrupted.run.status, 255);
  EXPECT_EQ(interrupted.run.out, clean.run.out.substr(0, asked)) << "a message of its own";
  EXPECT_EQ(TreeDifference(test.boardUntouched ? original : clean.after, interrupted.after), "");
}

const std::string kStop = "Last chance to exit -- Stop Program? ";
const std::string kPause = "Press <ENTER> to continue ==> ";

INSTANTIATE_TEST_SUITE_P(EveryQuestion, BreakTest,
                         ::testing::Values(
                             // Stopped at its question, CONVERT has touched nothing at all.
                             BreakCase{"convert_stop_question", "convert", "", kStop, 1, true},
                             // The pauses come after the whole conversion.
                             BreakCase{"convert_first_pause", "convert", "n\n", kPause, 1, false},
                             BreakCase{"convert_second_pause", "convert", "n\n\n", kPause, 2, false},
                             BreakCase{"hashuser_backup_question", "hashuser", "",
                                       "Did you just make a backup copy of your user file? ", 1, true}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace xbd::testing
