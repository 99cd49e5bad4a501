// Every way in which RECAST1, RECAST2, HASHUSER, USERMEND and BRDMEND end
// by themselves, with its exit status: 0 only when the job is done or
// what was asked is shown, 1 when the program stopped without doing its
// job, 2 for a command line that runs nothing. A script that runs the
// steps one after another ("xbd-recast1 /Y && xbd-recast2 /M") relies on
// it. The failure report and a break keep their own codes (fault tests).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "suite/program_cases.h"
#include "suite/small_boards.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::testing {
namespace {

struct EndingCase {
  const char* program;
  const char* name;
  BoardKind board;
  void (*change)(BoardTree& board);  // null: the sample board as it is
  std::vector<std::string> args;
  std::string input;
  std::string shown;  // a line of the ending's screen
  int status;
  int failAt = 0;  // a file operation that fails with code 2, 0 for none
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.program << " " << c.name; }

void Remove(BoardTree& board, const std::string& path) {
  for (auto it = board.begin(); it != board.end(); ++it)
    if (FoldedName(it->first) == FoldedName(path)) {
      board.erase(it);
      return;
    }
  ADD_FAILURE() << path << " is not on the sample board";
}

void WithoutBoard(BoardTree& board) { Remove(board, "BOARD.XBD"); }
void WithoutUsers(BoardTree& board) { Remove(board, "USER.XBD"); }
void WithoutAreas(BoardTree& board) { Remove(board, "MSG/MSG.XBD"); }
// Two user records of the layout before 2.06, which no 936-byte record fits.
void WithPre206Users(BoardTree& board) { board["USER.XBD"] = Bytes(2 * 919, 0x41); }

const EndingCase kEndings[] = {
    // RECAST1
    {"xbd-recast1",
     "Instructions",
     BoardKind::Pre206,
     nullptr,
     {},
     "",
     "subdirectory or floppy, run this program by typing RECAST1 /Y.",
     2},
    {"xbd-recast1", "Help", BoardKind::Pre206, nullptr, {"/?"}, "", "Usage: xbd-recast1 [--dry-run] /Y", 0},
    {"xbd-recast1", "Version", BoardKind::Pre206, nullptr, {"--version"}, "", "xbd-recast1 ", 0},
    {"xbd-recast1",
     "NotMainDirectory",
     BoardKind::Pre206,
     WithoutBoard,
     {"/Y"},
     "",
     "Program must be run from Main XBD Directory!",
     1},
    {"xbd-recast1",
     "AlreadyUpgraded",
     BoardKind::Recast1Done,
     nullptr,
     {"/Y"},
     "",
     "BOARD.XBD is already in the 2.06 layout; nothing was changed.",
     1},
    {"xbd-recast1",
     "NoUsers",
     BoardKind::Pre206,
     WithoutUsers,
     {"/Y"},
     "",
     "USER.XBD could not be opened; the users were not converted.",
     1},
    {"xbd-recast1", "Done", BoardKind::Pre206, nullptr, {"/Y"}, "", "USER.XBD converted", 0},
    // RECAST2
    {"xbd-recast2",
     "Instructions",
     BoardKind::Recast1Done,
     nullptr,
     {"/N"},
     "",
     "After you have run RECAST1, run this program by typing RECAST2 /M.",
     2},
    {"xbd-recast2",
     "Help",
     BoardKind::Recast1Done,
     nullptr,
     {"-?"},
     "",
     "Usage: xbd-recast2 [--dry-run] /M",
     0},
    {"xbd-recast2",
     "NotMainDirectory",
     BoardKind::Recast1Done,
     WithoutBoard,
     {"/M"},
     "",
     "Must be run from Main XBD Directory!",
     1},
    {"xbd-recast2",
     "NoAreaFile",
     BoardKind::Recast1Done,
     WithoutAreas,
     {"/m"},
     "",
     "Cannot find MSG\\MSG.XBD!",
     1},
    {"xbd-recast2", "OtherStage", BoardKind::Pre206, nullptr, {"/M"}, "", "run RECAST1 first", 1},
    {"xbd-recast2", "Done", BoardKind::Recast1Done, nullptr, {"/M"}, "", "Converting ", 0},
    // HASHUSER
    {"xbd-hashuser",
     "HelpOfOld",
     BoardKind::V225,
     nullptr,
     {"-?"},
     "y\n",
     "prior to version 2.14.  Do NOT run it more than once!",
     0},
    {"xbd-hashuser",
     "Usage",
     BoardKind::V225,
     nullptr,
     {"-h"},
     "y\n",
     "Usage: xbd-hashuser [--dry-run] [PATH] | --hash TEXT",
     0},
    {"xbd-hashuser", "HashedForm", BoardKind::V225, nullptr, {"--hash", "password"}, "", "10808509", 0},
    {"xbd-hashuser",
     "NoUserFile",
     BoardKind::V225,
     WithoutUsers,
     {},
     "y\n",
     "Format HASHUSER <drive\\path\\USER.XBD>",
     1},
    {"xbd-hashuser",
     "PathCannotBeOpened",
     BoardKind::V225,
     nullptr,
     {"NOUSERS.XBD"},
     "y\n",
     "Cannot open userfile!",
     1},
    {"xbd-hashuser",
     "OtherLayout",
     BoardKind::V225,
     WithPre206Users,
     {},
     "y\n",
     "the layout before version 2.06: run RECAST1 first. Nothing was changed.",
     1},
    // The runs below start from plain passwords, as after RECAST1: the
    // 2.25 sample holds hashed ones, on which HASHUSER asks first.
    {"xbd-hashuser",
     "NoBackup",
     BoardKind::Recast1Done,
     nullptr,
     {},
     "n\n",
     "Please make a backup of USER.XBD and then run HASHUSER again.",
     1},
    {"xbd-hashuser",
     "BackupQuestionAtEndOfInput",
     BoardKind::Recast1Done,
     nullptr,
     {},
     "",
     "Please make a backup of USER.XBD and then run HASHUSER again.",
     1},
    // The first reading of a record cannot open the file (operation 9).
    {"xbd-hashuser",
     "NotComplete",
     BoardKind::Recast1Done,
     nullptr,
     {},
     "y\n",
     "Upgrade not complete!",
     1,
     9},
    {"xbd-hashuser", "Done", BoardKind::Recast1Done, nullptr, {}, "y\n", "Upgrade complete!", 0},
    {"xbd-hashuser", "HashAgainRefused", BoardKind::V225, nullptr, {}, "n\ny\n", "Nothing was changed.", 1},
    {"xbd-hashuser", "HashAgainAtEndOfInput", BoardKind::V225, nullptr, {}, "", "Nothing was changed.", 1},
    // USERMEND
    {"xbd-usermend", "Help", BoardKind::V225, nullptr, {"--help"}, "", "Usage: xbd-usermend [--dry-run]", 0},
    {"xbd-usermend",
     "NotFound",
     BoardKind::V225,
     WithoutUsers,
     {},
     "",
     "\a\aUSER.XBD not found!  Run from \\XBD directory.",
     1},
    {"xbd-usermend",
     "OtherLayout",
     BoardKind::V225,
     WithPre206Users,
     {},
     "",
     "the layout before version 2.06: run RECAST1 first. Nothing was changed.",
     1},
    {"xbd-usermend",
     "OtherStage",
     BoardKind::Pre206,
     nullptr,
     {},
     "",
     "the layout before version 2.06: run RECAST1 first. Nothing was changed.",
     1},
    {"xbd-usermend", "Done", BoardKind::V225, nullptr, {}, "", "\aDone.", 0},
    // BRDMEND
    {"xbd-brdmend", "Help", BoardKind::V225, nullptr, {"/?"}, "", "Usage: xbd-brdmend [--dry-run]", 0},
    {"xbd-brdmend",
     "NotFound",
     BoardKind::V225,
     WithoutBoard,
     {},
     "",
     "Abort!  Cannot find BOARD.XBD -- run from Main XBD directory, please.",
     1},
    {"xbd-brdmend", "OtherStage", BoardKind::Pre206, nullptr, {}, "", "run RECAST1 first", 1},
    {"xbd-brdmend", "Done", BoardKind::V225, nullptr, {}, "", "Done!  You may now delete BRDMEND.EXE.", 0},
};

class EndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingTest, EndsWithItsStatus) {
  const EndingCase& c = GetParam();
  BoardTree board = SmallBoard(c.board);
  if (c.change != nullptr) c.change(board);
  TempDir dir;
  WriteTree(dir.path(), board);
  RunOptions options = c.failAt > 0 ? FailingAt(c.failAt, 2) : RunOptions{};
  options.args = c.args;
  options.input = c.input;
  options.env.emplace_back("XBD_DRIVE_C", "");
  const RunResult run = testing::Run(c.program, dir.path(), options);
  EXPECT_EQ(run.status, c.status) << run.out;
  EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(FivePrograms, EndingTest, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                           return std::string(info.param.program + 4) + "_" + info.param.name;
                         });

}  // namespace
}  // namespace xbd::testing
