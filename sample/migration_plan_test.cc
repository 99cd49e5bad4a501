// The plan of a whole-chain migration on sample boards of every stage: the
// real programs bring each board to its stage, the stage library judges
// it, and the plan is checked for its programs, their reasons, arguments
// and answers, for each target and each word of the operator on HASHUSER.
#include "stage/migration_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sample/sample_board.h"
#include "stage/board_files.h"
#include "testing/board_fixture.h"

namespace xbd::sample {
namespace {

namespace fs = std::filesystem;
using stage::HashUserChoice;
using stage::MigrationPlan;
using stage::PlanMigration;
using stage::Question;
using stage::Target;
using xbd::testing::RunOptions;
using xbd::testing::TempDir;

// Runs a program with the board as its directory and hands back just the exit status. What the
// program printed is dropped, so a failed run shows up as a wrong number and no more.
int RunIn(const std::string& board, const char* program, std::vector<std::string> args,
          const std::string& input = "") {
  RunOptions options;
  options.args = std::move(args);
  options.input = input;
  return xbd::testing::Run(program, board, options).status;
}

// One board of each stage, made once for the whole table.
class MigrationPlanTest : public ::testing::Test {
 protected:
  // Each stage is reached on a copy of the stage before it, and a program runs on the copy alone.
  // That keeps the source board at its own stage: "recast1" must still be as RECAST1 left it when
  // "recast2" and "mixed" are copied from it. dir_ comes first because both lambdas build their
  // paths from it.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    // The fixed seed and small counts give both made boards the same shape. The check is an EXPECT
    // because a gtest ASSERT returns nothing and so cannot stand in a lambda that returns the
    // path.
    auto make = [](const char* name, BoardVersion version) {
      SampleBoardOptions options;
      options.version = version;
      options.users = 6;
      options.areas = 3;
      options.messages = 2;
      options.sections = 2;
      options.seed = 5;
      const std::string path = dir_->path() + "/" + name;
      EXPECT_EQ(WriteSampleBoard(path, options), "");
      return path;
    };
    // The recursive option is needed for the files in a board's subdirectories; without it
    // fs::copy would take just those at the top.
    auto copy = [](const std::string& from, const char* name) {
      const std::string path = dir_->path() + "/" + name;
      fs::copy(from, path, fs::copy_options::recursive);
      return path;
    };
    const std::string pre = make("pre206", BoardVersion::Pre206);
    const std::string recast1 = copy(pre, "recast1");
    EXPECT_EQ(RunIn(recast1, "xbd-recast1", {"/Y"}), 0);
    const std::string recast2 = copy(recast1, "recast2");
    EXPECT_EQ(RunIn(recast2, "xbd-recast2", {"/M"}), 0);
    // RECAST1 cut short: BOARD.XBD lifted, USER.XBD put back from its copy.
    const std::string mixed = copy(recast1, "mixed");
    // USER.XBD is already in the copy, so without overwrite_existing copy_file would throw instead
    // of replacing it.
    fs::copy_file(mixed + "/USER.OLD", mixed + "/USER.XBD", fs::copy_options::overwrite_existing);
    const std::string empty = dir_->path() + "/empty";
    fs::create_directory(empty);
    const std::string v225 = make("v225", BoardVersion::V225);
    // The copy HASHUSER's completion screen asks for tells that it has run.
    const std::string hashed = copy(v225, "hashed");
    // The presence of USER.214 is the one difference from "v225", and HASHUSER itself is not run.
    // So where the rows for "v225" and "hashed" part ways, it is this file that decides.
    fs::copy_file(hashed + "/USER.XBD", hashed + "/USER.214");
    const std::string v226 = copy(v225, "v226");
    // The input answers "n" to the question whether to stop, then gives empty lines for the
    // pauses, as the plan's own answers for CONVERT do.
    EXPECT_EQ(RunIn(v226, "xbd-convert", {}, "n\n\n\n"), 0);
    boards_ = new std::map<std::string, std::string>{
        {"pre206", pre}, {"recast1", recast1}, {"recast2", recast2}, {"mixed", mixed},
        {"v225", v225},  {"hashed", hashed},   {"v226", v226},       {"empty", empty}};
  }
  static void TearDownTestSuite() {
    delete boards_;
    delete dir_;
  }

  // Judges the board afresh from its files on each call. The boards are shared by the tests, so a
  // test that changed one would change what later tests see. An unknown name makes at() throw
  // rather than judging some other path.
  static stage::StageReport Report(const std::string& name) {
    const std::string& path = boards_->at(name);
    const stage::BoardFiles files = stage::ListBoardFiles(path);
    return stage::JudgeStage(files, stage::GatherStageEvidence(path, files));
  }

  // Joins the step names with single spaces, in plan order: RECAST1 then RECAST2 gives "RECAST1
  // RECAST2", and a plan without steps gives an empty string.
  static std::string Programs(const MigrationPlan& plan) {
    std::string out;
    for (const stage::PlannedStep& step : plan.steps) out += (out.empty() ? "" : " ") + step.name;
    return out;
  }

  // Static because gtest makes a new fixture object for each test, while the boards are built once
  // for the suite.
  static TempDir* dir_;
  static std::map<std::string, std::string>* boards_;
};

TempDir* MigrationPlanTest::dir_ = nullptr;
std::map<std::string, std::string>* MigrationPlanTest::boards_ = nullptr;

constexpr HashUserChoice kYes = HashUserChoice::Yes;
constexpr HashUserChoice kNo = HashUserChoice::No;
constexpr HashUserChoice kNotGiven = HashUserChoice::NotGiven;
constexpr HashUserChoice kAgain = HashUserChoice::Again;

TEST_F(MigrationPlanTest, ProgramsByStageTargetAndHashUserChoice) {
  struct Case {
    const char* board;
    Target target;
    HashUserChoice hashUser;
    const char* programs;  // in order; "refused" for a refusal
    bool undecided;        // the plan waits for the operator's word on HASHUSER
  };
  // NotGiven plans the same programs as No but sets undecided: "pre206" to 2.26 leaves out
  // HASHUSER in both rows. A board past its target is not refused for that alone: "v225" to 2.06
  // is an empty plan, whereas "v226" to 2.25 is a refusal.
  const Case cases[] = {
      {"pre206", Target::V226, kYes, "RECAST1 RECAST2 HASHUSER USERMEND BRDMEND CONVERT", false},
      {"pre206", Target::V226, kNo, "RECAST1 RECAST2 USERMEND BRDMEND CONVERT", false},
      {"pre206", Target::V226, kNotGiven, "RECAST1 RECAST2 USERMEND BRDMEND CONVERT", true},
      {"pre206", Target::V225, kAgain, "RECAST1 RECAST2 HASHUSER USERMEND BRDMEND", false},
      // 2.06 lies before 2.14: nothing to decide.
      {"pre206", Target::V206, kNotGiven, "RECAST1 RECAST2", false},
      {"recast1", Target::V206, kYes, "RECAST2", false},
      {"recast1", Target::V226, kYes, "RECAST2 HASHUSER USERMEND BRDMEND CONVERT", false},
      {"recast2", Target::V206, kNotGiven, "", false},
      {"recast2", Target::V225, kNotGiven, "USERMEND BRDMEND", true},
      {"recast2", Target::V226, kYes, "HASHUSER USERMEND BRDMEND CONVERT", false},
      {"v225", Target::V206, kYes, "", false},
      {"v225", Target::V225, kNotGiven, "", true},
      {"v225", Target::V225, kYes, "HASHUSER", false},
      {"v225", Target::V226, kNo, "CONVERT", false},
      // HASHUSER is done on this board whatever the operator says.
      {"hashed", Target::V226, kAgain, "CONVERT", false},
      {"hashed", Target::V226, kNotGiven, "CONVERT", false},
      {"v226", Target::V226, kNotGiven, "", false},
      {"v226", Target::V225, kYes, "refused", false},
      {"mixed", Target::V226, kYes, "refused", false},
      {"mixed", Target::V206, kNo, "refused", false},
      {"empty", Target::V226, kYes, "refused", false},
  };
  for (const Case& c : cases) {
    // The rows share the checks below, so a failure needs the board, target and choice to tell
    // which row it came from.
    SCOPED_TRACE(std::string(c.board) + " to " + stage::TargetName(c.target) + ", HASHUSER choice " +
                 std::to_string(static_cast<int>(c.hashUser)));
    const MigrationPlan plan = PlanMigration(Report(c.board), c.target, c.hashUser);
    // An empty programs string is not a refusal: it expects no steps and an empty refusal text. A
    // refused row expects a refusal text and, equally, no steps.
    const bool refused = std::string(c.programs) == "refused";
    EXPECT_EQ(!plan.refusal.empty(), refused) << plan.refusal;
    EXPECT_EQ(Programs(plan), refused ? "" : c.programs);
    EXPECT_EQ(!plan.hashUserUndecided.empty(), c.undecided);
  }
}

// The plan to 2.26 with HASHUSER shows what xbd-board-files shows under
// "Left to run", to the character; a shorter one keeps those lines.
TEST_F(MigrationPlanTest, ReasonsAreThoseXbdBoardFilesPrints) {
  for (const char* board : {"pre206", "recast1", "recast2", "v225"}) {
    SCOPED_TRACE(board);
    RunOptions options;
    options.args = {boards_->at(board)};
    const std::string shown = xbd::testing::Run("xbd-board-files", boards_->at(board), options).out;
    const std::size_t at = shown.find("Left to run, in order:\n");
    ASSERT_NE(at, std::string::npos) << shown;
    const std::size_t end = shown.find("\nNot told", at);
    // Adding 1 to end keeps the newline that closes the last plan line. With the heading at 100
    // and "\nNot told" at 180, the length is 81 and the newline at 180 is included. Without that
    // section, the rest of the output is taken.
    const std::string left = shown.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    EXPECT_EQ(stage::FormatPlan(PlanMigration(Report(board), Target::V226, kYes)), left);
    const std::string to206 = stage::FormatPlan(PlanMigration(Report(board), Target::V206, kYes));
    // Walks line by line, newline included: for "ab\ncd\n" it takes 0 to 2, then 3 to 5, and stops
    // at 6. This relies on the text ending in a newline.
    for (std::size_t line = 0, next; line < to206.size(); line = next + 1) {
      next = to206.find('\n', line);
      const std::string text = to206.substr(line, next + 1 - line);
      // "recast2" and "v225" have nothing to run for 2.06, and the line saying so cannot occur in
      // the longer plan.
      if (!text.starts_with("Left to run: nothing")) {
        EXPECT_NE(left.find(text), std::string::npos) << text;
      }
    }
  }
}

TEST_F(MigrationPlanTest, ArgumentsAndAnswersOfEachStep) {
  const MigrationPlan plan = PlanMigration(Report("pre206"), Target::V226, kYes);
  // The count is checked first because run[...] yields an empty string for an absent step, which
  // looks the same as USERMEND or BRDMEND having nothing to pass.
  ASSERT_EQ(plan.steps.size(), 6u);
  std::map<std::string, std::string> run;
  for (const stage::PlannedStep& step : plan.steps) {
    std::string text;
    for (const std::string& argument : step.arguments) text += argument + " ";
    // The brackets keep an empty answer visible: a bare Enter becomes "[]", distinct from no
    // answer at all.
    for (const stage::Answer& answer : step.answers) text += "[" + answer.line + "]";
    run[step.name] = text;
  }
  EXPECT_EQ(run["RECAST1"], "/Y ");
  EXPECT_EQ(run["RECAST2"], "/M ");
  // Hash again: no; the backup question: yes.
  EXPECT_EQ(run["HASHUSER"], "[N][Y]");
  EXPECT_EQ(run["USERMEND"], "");
  EXPECT_EQ(run["BRDMEND"], "");
  // Stop: no; each pause: an empty line.
  EXPECT_EQ(run["CONVERT"], "[N][]");

  const MigrationPlan again = PlanMigration(Report("v225"), Target::V225, kAgain);
  ASSERT_EQ(again.steps.size(), 1u);
  // AnswerTo gives null for a question the step has no answer to, as Stop shows below, so this
  // must hold before the pointer is followed.
  ASSERT_NE(stage::AnswerTo(again.steps[0], Question::HashAgain), nullptr);
  EXPECT_EQ(stage::AnswerTo(again.steps[0], Question::HashAgain)->line, "Y");
  EXPECT_EQ(stage::AnswerTo(again.steps[0], Question::Stop), nullptr);
}

// Checks the whole text for each outcome: nothing left, steps followed by the open HASHUSER
// question, and two refusals, where the reason replaces the list of steps.
TEST_F(MigrationPlanTest, WhatTheOperatorIsShown) {
  EXPECT_EQ(stage::FormatPlan(PlanMigration(Report("v226"), Target::V226, kNotGiven)),
            "Left to run: nothing to do, the board is at 2.26\n");
  EXPECT_EQ(stage::FormatPlan(PlanMigration(Report("v225"), Target::V226, kNotGiven)),
            "Left to run, in order:\n"
            "  CONVERT   converts every data file to 2.26\n"
            "HASHUSER is left out until you say whether it is to run (--hashuser yes or\n"
            "--hashuser no): its constants are stand-ins (see the README), and whether the\n"
            "board has run 2.14 or later, which hashes the passwords itself, only you know.\n"
            "To check, compare a password you know with what xbd-hashuser --hash gives for\n"
            "it.\n");
  EXPECT_EQ(stage::FormatPlan(PlanMigration(Report("mixed"), Target::V226, kYes)),
            "The board's stage is mixed (an interrupted run): RECAST1 was cut short:\n"
            "BOARD.XBD is in the 2.06 to 2.25 layout, USER.XBD in the pre-2.06 one. No plan\n"
            "is made for a board that is not at one stage.\n");
  EXPECT_EQ(stage::FormatPlan(PlanMigration(Report("v226"), Target::V206, kYes)),
            "The board is at 2.26, past 2.06: no program takes a converted board back.\n");
}

}  // namespace
}  // namespace xbd::sample
