// Every program on a board at a stage it does not work on, told by the
// sizes of BOARD.XBD and USER.XBD: sample boards of each version, a board
// that RECAST1 has upgraded and RECAST2 not yet, and one where RECAST1
// stopped between the two files. Each run is refused in words with status
// 1 and leaves every file of the board as it was, CONVERT.LOG included.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "sample/sample_board.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::sample {
namespace {

namespace fs = std::filesystem;
using xbd::testing::BoardTree;
using xbd::testing::RunOptions;
using xbd::testing::RunResult;
using xbd::testing::TempDir;

// A new stage needs a case in both NameOf and Made.
enum class Stage { Pre206, Recast1Done, Recast1CutShort, V225, V226 };

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
const char* NameOf(Stage stage) {
  switch (stage) {
    case Stage::Pre206:
      return "pre206";
    case Stage::Recast1Done:
      return "recast1_done";
    case Stage::Recast1CutShort:
      return "recast1_cut_short";
    case Stage::V225:
      return "v225";
    case Stage::V226:
      return "v226";
  }
  return "?";
}

RunResult RunIn(const std::string& board, const char* program, std::vector<std::string> args,
                const std::string& input) {
  RunOptions options;
  options.args = std::move(args);
  options.input = input;
  return xbd::testing::Run(program, board, options);
}

// The board is read into memory before the temporary directory goes out of scope, so the result
// does not depend on the directory. The fixed seed and counts give every test the same small
// board.
BoardTree Written(BoardVersion version) {
  SampleBoardOptions options;
  options.version = version;
  options.users = 5;
  options.areas = 4;
  options.messages = 3;
  options.sections = 3;
  options.seed = 15;
  TempDir dir;
  EXPECT_EQ(WriteSampleBoard(dir.path(), options), "");
  return xbd::testing::ReadTree(dir.path());
}

// The program runs on a fresh copy, so the board passed in stays as it was. A status other than 0
// is reported as a failure, but the tree is returned all the same.
BoardTree After(const BoardTree& board, const char* program, std::vector<std::string> args,
                const std::string& input) {
  TempDir dir;
  xbd::testing::WriteTree(dir.path(), board);
  const RunResult run = RunIn(dir.path(), program, std::move(args), input);
  EXPECT_EQ(run.status, 0) << program << "\n" << run.out;
  return xbd::testing::ReadTree(dir.path());
}

// Declared ahead because the two functions call each other: BoardAt makes a missing board with
// Made, and Made asks BoardAt for the earlier stage it starts from.
BoardTree Made(Stage stage);

// Each board once for the whole test program.
const BoardTree& BoardAt(Stage stage) {
  // A std::map keeps references to its elements valid when others are added, which the nested
  // calls and the tests rely on. Asking first for Recast1CutShort fills in Pre206, then
  // Recast1Done, then the stage itself.
  static std::map<Stage, BoardTree> boards;
  auto found = boards.find(stage);
  if (found == boards.end()) found = boards.emplace(stage, Made(stage)).first;
  return found->second;
}

BoardTree Made(Stage stage) {
  switch (stage) {
    case Stage::Pre206:
      return Written(BoardVersion::Pre206);
    case Stage::Recast1Done:
      return After(BoardAt(Stage::Pre206), "xbd-recast1", {"/Y"}, "");
    case Stage::Recast1CutShort: {
      // BOARD.XBD upgraded, USER.XBD still the old one.
      BoardTree board = BoardAt(Stage::Recast1Done);
      // RECAST1 has left the old user file as USER.OLD. Putting it back under its own name gives
      // the mixed pair of files; the change is made on a copy, so the stored Recast1Done board
      // keeps both.
      board["USER.XBD"] = board.at("USER.OLD");
      board.erase("USER.OLD");
      return board;
    }
    case Stage::V225:
      return Written(BoardVersion::V225);
    case Stage::V226:
      return After(BoardAt(Stage::V225), "xbd-convert", {}, "n\n\n\n");
  }
  // Reached only by a value outside the enumeration. The empty board then fails the test's first
  // assertion.
  return {};
}

const std::string kBoardPre206 = "BOARD.XBD holds 998-byte system records, the layout before version 2.06";
const std::string kUserPre206 = "USER.XBD holds 919-byte user records, the layout before version 2.06";
const std::string kBoard226 = "BOARD.XBD holds 920-byte system records, the layout of version 2.26";
const std::string kUser226 = "USER.XBD holds 1920-byte user records, the layout of version 2.26";
// Starts with a space because it follows another sentence. It must stand above the constants built
// from it, since those in one file are initialized from top to bottom.
const std::string kUnchanged = " Nothing was changed.";
const std::string kNotHere = ", which this program does not work on." + kUnchanged;
const std::string kRecast1First = ": run RECAST1 first." + kUnchanged;
const std::string kRecastBothFirst = ": run RECAST1 and RECAST2 first." + kUnchanged;
const std::string kConverted = ": the board is converted already." + kUnchanged;
// Expected both right after RECAST1 and on a 2.25 board, as BOARD.XBD has the 2.06 layout in both.
const std::string kUpgraded =
    "BOARD.XBD is already in the 2.06 layout; nothing was changed. Restore BOARD.XBD and USER.XBD "
    "from your backup to run RECAST1 again.";

struct StageCase {
  Stage stage;
  const char* program;
  std::vector<std::string> args;
  std::string screen;  // CONVERT's after its warning screen and the answer
};

// GoogleTest finds this function through the namespace of StageCase and uses it to show the case
// when a test fails.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.program << " on " << NameOf(c.stage); }

// CONVERT answers "n" to its stop question; HASHUSER would be answered
// yes, but must not even ask.
std::string InputFor(const StageCase& c) {
  // The program is a char pointer, so comparing it without the std::string would compare
  // addresses, not text.
  return std::string(c.program) == "xbd-convert" ? "n\n" : "y\ny\n";
}

// The screens are compared to the last newline, and the programs differ there: RECAST2 and
// HASHUSER end with an empty line, RECAST1, BRDMEND and USERMEND do not. CONVERT is expected to
// name BOARD.XBD when both files are old and USER.XBD when only that one is.
std::vector<StageCase> StageCases() {
  const auto convert = [](const std::string& line) { return "\n\a\a" + line + "\n\n"; };
  return {
      {Stage::Pre206, "xbd-recast2", {"/M"}, "\n" + kBoardPre206 + kRecast1First + "\n\n"},
      {Stage::Pre206, "xbd-brdmend", {}, "\n" + kBoardPre206 + kRecast1First + "\n"},
      {Stage::Pre206, "xbd-usermend", {}, "\n" + kUserPre206 + kRecast1First + "\n"},
      {Stage::Pre206, "xbd-hashuser", {}, "\n" + kUserPre206 + kRecast1First + "\n\n"},
      {Stage::Pre206, "xbd-convert", {}, convert(kBoardPre206 + kRecastBothFirst)},
      {Stage::Recast1Done, "xbd-recast1", {"/Y"}, "\n" + kUpgraded + "\n"},
      {Stage::Recast1CutShort, "xbd-convert", {}, convert(kUserPre206 + kRecastBothFirst)},
      {Stage::V225, "xbd-recast1", {"/Y"}, "\n" + kUpgraded + "\n"},
      {Stage::V226, "xbd-recast1", {"/Y"}, "\n" + kBoard226 + kConverted + "\n"},
      {Stage::V226, "xbd-recast2", {"/M"}, "\n" + kBoard226 + kConverted + "\n\n"},
      {Stage::V226, "xbd-brdmend", {}, "\n" + kBoard226 + kNotHere + "\n"},
      {Stage::V226, "xbd-usermend", {}, "\n" + kUser226 + kNotHere + "\n"},
      {Stage::V226, "xbd-hashuser", {}, "\n" + kUser226 + kNotHere + "\n\n"},
      {Stage::V226,
       "xbd-convert",
       {},
       convert("The data files of this board are already converted to version 2.26!\n"
               "To convert them again, first restore the version 2.25 files from backup.")},
  };
}

class WrongStage : public ::testing::TestWithParam<StageCase> {};

// Each case runs in its own directory, written from the stored board, and that stored board is
// what the files are compared with after the run.
TEST_P(WrongStage, IsRefusedInWordsAndChangesNothing) {
  const StageCase& c = GetParam();
  const BoardTree& board = BoardAt(c.stage);
  // On an empty board, finding nothing changed would prove nothing.
  ASSERT_FALSE(board.empty());
  TempDir dir;
  xbd::testing::WriteTree(dir.path(), board);
  const RunResult run = RunIn(dir.path(), c.program, c.args, InputFor(c));
  EXPECT_EQ(run.status, 1) << run.out;
  if (std::string(c.program) == "xbd-convert") {
    // The warning screen before the question is not checked. The output has to end with the
    // question followed directly by the refusal, so anything printed between or after them fails.
    const std::string question = "Stop Program? \n\n\n";
    EXPECT_NE(run.out.find(question), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with(question + c.screen)) << run.out;
  } else {
    EXPECT_EQ(run.out, c.screen);
  }
  EXPECT_EQ(xbd::testing::TreeDifference(board, xbd::testing::ReadTree(dir.path())), "");
}

INSTANTIATE_TEST_SUITE_P(Boards, WrongStage, ::testing::ValuesIn(StageCases()),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                           // Skips the four characters of "xbd-", whose hyphen is not allowed in a
                           // test name: RECAST2 on the oldest board becomes "recast2_on_pre206".
                           // Names must be unique, so a program can appear only once per stage.
                           return std::string(info.param.program + 4) + "_on_" + NameOf(info.param.stage);
                         });

}  // namespace
}  // namespace xbd::sample
