// Where xbd-board-files says a board stands: sample boards of each version,
// the 2.06 upgrade half done, the field patches partly run, and CONVERT
// cut short, by a failed operation and by hand. The real programs run on
// the boards; what is checked is the part of the output below the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample/sample_board.h"
#include "testing/board_fixture.h"

namespace xbd::sample {
namespace {

namespace fs = std::filesystem;
using xbd::testing::RunOptions;
using xbd::testing::RunResult;
using xbd::testing::TempDir;

SampleBoardOptions SmallBoard(BoardVersion version) {
  SampleBoardOptions options;
  options.version = version;
  options.users = 6;
  options.areas = 4;
  options.messages = 3;
  options.sections = 3;
  options.seed = 11;
  return options;
}

RunResult RunProgram(const std::string& board, const char* program, std::vector<std::string> args,
                     const std::string& input = "",
                     std::vector<std::pair<std::string, std::string>> env = {}) {
  RunOptions options;
  options.args = std::move(args);
  options.input = input;
  options.env = std::move(env);
  return xbd::testing::Run(program, board, options);
}

RunResult Convert(const std::string& board, std::vector<std::pair<std::string, std::string>> env = {}) {
  return RunProgram(board, "xbd-convert", {}, "n\n\n\n", std::move(env));
}

class BoardStage : public ::testing::Test {
 protected:
  std::string Board(BoardVersion version, const std::string& name = "board") {
    const std::string path = dir_ / name;
    EXPECT_EQ(WriteSampleBoard(path, SmallBoard(version)), "");
    return path;
  }
  std::string Copy(const std::string& board, const std::string& name) {
    const std::string path = dir_ / name;
    fs::copy(board, path, fs::copy_options::recursive);
    return path;
  }
  // What follows the file table: the stage, the data files by layout,
  // the programs left to run. The exit status tells a script whether the
  // board is at one stage: 1 for a mixed or unknown one.
  static std::string StageOf(const std::string& board) {
    const RunResult run = RunProgram(board, "xbd-board-files", {board});
    const std::size_t at = run.out.find("\n\nStage: ");
    if (at == std::string::npos) return "(no stage)\n" + run.out;
    const std::string stage = run.out.substr(at + 2);
    const bool whole = !stage.starts_with("Stage: mixed") && !stage.starts_with("Stage: unknown");
    EXPECT_EQ(run.status, whole ? 0 : 1) << run.out;
    return stage;
  }
  static std::string Section(const std::string& stage, const std::string& heading) {
    const std::size_t at = stage.find(heading);
    if (at == std::string::npos) return "(no " + heading + ")";
    std::size_t end = at + heading.size();
    while ((end = stage.find('\n', end)) != std::string::npos && end + 1 < stage.size() &&
           stage[end + 1] == ' ')
      ++end;
    return stage.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
  }
  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

  TempDir dir_;
};

TEST_F(BoardStage, APre206SampleBoardHasEveryProgramLeft) {
  EXPECT_EQ(StageOf(Board(BoardVersion::Pre206)),
            "Stage: before 2.06\n"
            "Data files by layout:\n"
            "  pre-2.06     BOARD.XBD, USER.XBD\n"
            "  2.06 to 2.25 DOORFILE.XBD, DOORMAIN.XBD, DOORSYSF.XBD, DOORSYSM.XBD,\n"
            "               EVENT.XBD, GAMES.XBD, PROTO.XBD, FILES/MAINFILE.XBD,\n"
            "               FILES/GAMES/GAME0001.XBD, FILES/UTIL/UTIL0002.XBD,\n"
            "               MSG/GENERAL.HDR, MSG/MSG.XBD, MSG/SYSOP.HDR\n"
            "Left to run, in order:\n"
            "  RECAST1   lifts BOARD.XBD and USER.XBD to the 2.06 layouts\n"
            "  RECAST2   rewrites the message texts of the areas, after RECAST1\n"
            "  HASHUSER  boards before 2.14 store the passwords as text\n"
            "  USERMEND  RECAST1 writes the user records without its repair\n"
            "  BRDMEND   RECAST1 writes the system record without its repair\n"
            "  CONVERT   converts every data file to 2.26\n");
}

// The 2.25 sample is what the 2.06 upgrade and the three patches make of
// the pre-2.06 one: the repairs are in place, and the hashed passwords are
// digits, which a password chosen as digits may be too.
TEST_F(BoardStage, A225SampleBoardHasConvertLeftAndCannotTellHashUser) {
  EXPECT_EQ(StageOf(Board(BoardVersion::V225)),
            "Stage: 2.06 to 2.25\n"
            "Data files by layout:\n"
            "  2.06 to 2.25 BOARD.XBD, DOORFILE.XBD, DOORMAIN.XBD, DOORSYSF.XBD,\n"
            "               DOORSYSM.XBD, EVENT.XBD, GAMES.XBD, PROTO.XBD, USER.XBD,\n"
            "               FILES/MAINFILE.XBD, FILES/GAMES/GAME0001.XBD,\n"
            "               FILES/UTIL/UTIL0002.XBD, MSG/GENERAL.HDR, MSG/MSG.XBD,\n"
            "               MSG/SYSOP.HDR\n"
            "Left to run, in order:\n"
            "  HASHUSER  unless the board has run 2.14 or later, which cannot be told (see\n"
            "            below)\n"
            "  CONVERT   converts every data file to 2.26\n"
            "Not told by the files:\n"
            "  Whether HASHUSER has run: every stored password is empty or digits, as a\n"
            "  hashed one is, and as one that a user chose may be. Compare a password you\n"
            "  know with what xbd-hashuser --hash gives for it.\n");
}

TEST_F(BoardStage, AConverted225SampleBoardHasNothingLeft) {
  const std::string before = Board(BoardVersion::V225);
  const std::string board = Copy(before, "converted");
  ASSERT_EQ(Convert(board).status, 0);
  const std::string stage = StageOf(board);
  EXPECT_EQ(FirstLine(stage), "Stage: 2.26\n") << stage;
  EXPECT_EQ(Section(stage, "Data files by layout:\n"),
            "Data files by layout:\n"
            "  2.26         BOARD.XBD, DOORFILE.XBD, DOORMAIN.XBD, DOORSYSF.XBD,\n"
            "               DOORSYSM.XBD, EVENT.XBD, GAMES.XBD, MSG.XBD, PROTO.XBD,\n"
            "               USER.XBD, FILES/MAINFILE.XBD, FILES/GAMES/GAME0001.XBD,\n"
            "               FILES/UTIL/UTIL0002.XBD, MSG/GENERAL.HDR, MSG/SYSOP.HDR\n")
      << stage;
  EXPECT_EQ(Section(stage, "Left to run"), "Left to run: nothing\n") << stage;

  const RunResult change = RunProgram(dir_.path(), "xbd-board-files", {before, board});
  EXPECT_NE(change.out.find("\n\nStage before: 2.06 to 2.25\nStage after: 2.26\n"), std::string::npos)
      << change.out;
}

// The programs run one by one on a pre-2.06 board: after each, the stage
// and what is left follow from what it did to the files.
TEST_F(BoardStage, TheUpgradeTo206RunProgramByProgram) {
  const std::string board = Board(BoardVersion::Pre206);
  ASSERT_EQ(RunProgram(board, "xbd-recast1", {"/Y"}).status, 0);
  std::string stage = StageOf(board);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: 2.06 upgrade under way: RECAST2 is next\n"
            "  RECAST1 has run, RECAST2 not to its end: message texts still hold bytes 175\n"
            "  or 176, the line and message ends of the texts before 2.06.\n"
            "    2 message text files still in the layout before 2.06: MSG/GENERAL.MSG,\n"
            "      MSG/SYSOP.MSG.\n")
      << stage;
  EXPECT_EQ(Section(stage, "Left to run"),
            "Left to run, in order:\n"
            "  RECAST2   rewrites those bytes; a block it has done it leaves as it is\n"
            "  HASHUSER  6 of 6 stored passwords hold characters other than digits: not\n"
            "            hashed\n"
            "  USERMEND  6 of 6 user records without its repair\n"
            "  BRDMEND   BOARD.XBD without its repair\n"
            "  CONVERT   converts every data file to 2.26\n")
      << stage;

  ASSERT_EQ(RunProgram(board, "xbd-recast2", {"/M"}).status, 0);
  ASSERT_EQ(RunProgram(board, "xbd-hashuser", {}, "y\n").status, 0);
  ASSERT_EQ(RunProgram(board, "xbd-brdmend", {}).status, 0);
  stage = StageOf(board);
  EXPECT_EQ(FirstLine(stage), "Stage: 2.06 to 2.25\n") << stage;
  EXPECT_EQ(Section(stage, "Left to run"),
            "Left to run, in order:\n"
            "  HASHUSER  unless the board has run 2.14 or later, which cannot be told (see\n"
            "            below)\n"
            "  USERMEND  6 of 6 user records without its repair\n"
            "  CONVERT   converts every data file to 2.26\n")
      << stage;

  ASSERT_EQ(RunProgram(board, "xbd-usermend", {}).status, 0);
  EXPECT_EQ(Section(StageOf(board), "Left to run"),
            "Left to run, in order:\n"
            "  HASHUSER  unless the board has run 2.14 or later, which cannot be told (see\n"
            "            below)\n"
            "  CONVERT   converts every data file to 2.26\n");
}

// HASHUSER stopped halfway leaves the first records hashed and the rest as
// text; a second run would hash the hashed ones again.
TEST_F(BoardStage, HashUserCutShort) {
  const std::string board = Board(BoardVersion::Pre206);
  ASSERT_EQ(RunProgram(board, "xbd-recast1", {"/Y"}).status, 0);
  ASSERT_EQ(RunProgram(board, "xbd-recast2", {"/M"}).status, 0);
  const std::string counted = Copy(board, "counted");
  const std::string countFile = dir_ / "operations";
  ASSERT_EQ(RunProgram(counted, "xbd-hashuser", {}, "y\n", {{"XBD_COUNT_OPERATIONS", countFile}}).status, 0);
  const long operations = std::stol(xbd::testing::ReadText(countFile));

  const RunResult run = RunProgram(board, "xbd-hashuser", {}, "y\n",
                                   {{"XBD_FAIL_AT", std::to_string(operations * 2 / 3) + ":5"}});
  ASSERT_NE(run.out.find("Upgrade not complete!"), std::string::npos) << run.out;
  const std::string stage = StageOf(board);
  EXPECT_EQ(FirstLine(stage), "Stage: 2.06 to 2.25\n") << stage;
  EXPECT_NE(stage.find("\n  HASHUSER  3 of 6 stored passwords hold characters other than digits: not\n"
                       "            hashed (after a run cut short, restore USER.XBD first: a second run\n"
                       "            hashes the hashed ones again)\n  USERMEND "),
            std::string::npos)
      << stage;
}

// RECAST1 keeps the old files as BOARD.OLD and USER.OLD and writes them
// anew; cut short in the user file, it leaves USER.OLD without USER.XBD,
// or USER.XBD with fewer records, and refuses to run again.
TEST_F(BoardStage, Recast1CutShortInTheUserFile) {
  const std::string board = Board(BoardVersion::Pre206);
  ASSERT_EQ(RunProgram(board, "xbd-recast1", {"/Y"}).status, 0);
  const std::string planFromBackup =
      "Left to run, in order:\n"
      "  RECAST1   once BOARD.XBD and USER.XBD are restored from the backup: it\n"
      "            refuses a BOARD.XBD in the 2.06 layout\n"
      "  RECAST2   rewrites the message texts of the areas, after RECAST1\n"
      "  HASHUSER  boards before 2.14 store the passwords as text\n"
      "  USERMEND  RECAST1 writes the user records without its repair\n"
      "  BRDMEND   RECAST1 writes the system record without its repair\n"
      "  CONVERT   converts every data file to 2.26\n";

  const std::string partial = Copy(board, "partial");
  fs::resize_file(partial + "/USER.XBD", 2 * 936 + 100);
  std::string stage = StageOf(partial);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: mixed (an interrupted run)\n"
            "  RECAST1 was cut short:\n"
            "    USER.XBD holds 2 records, USER.OLD 6 (fewer, unless records were removed\n"
            "      since).\n")
      << stage;
  EXPECT_EQ(Section(stage, "Left to run"), planFromBackup) << stage;

  fs::remove(board + "/USER.XBD");
  stage = StageOf(board);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: mixed (an interrupted run)\n"
            "  RECAST1 was cut short:\n"
            "    USER.OLD is there; the file written from it is missing or holds no whole\n"
            "      record.\n")
      << stage;
  EXPECT_EQ(Section(stage, "Left to run"), planFromBackup) << stage;

  // The old user file put back: one file of each version.
  fs::rename(board + "/USER.OLD", board + "/USER.XBD");
  EXPECT_EQ(Section(StageOf(board), "Stage: "),
            "Stage: mixed (an interrupted run)\n"
            "  RECAST1 was cut short: BOARD.XBD is in the 2.06 to 2.25 layout, USER.XBD in\n"
            "  the pre-2.06 one.\n");
}

const char kRestoreAndConvert[] =
    "Left to run, in order:\n"
    "  CONVERT   once the 2.25 data files are restored from the backup: a run starts\n"
    "            again from the first file, and one on a converted BOARD.XBD is\n"
    "            refused\n";

// A failed operation halfway through the run's file operations stops the
// run or fails a step; either way the board is left mixed, and the only
// way on is the backup.
TEST_F(BoardStage, ConvertCutShortByAFailedOperation) {
  const std::string fresh = Board(BoardVersion::V225);
  const std::string counted = Copy(fresh, "counted");
  const std::string countFile = dir_ / "operations";
  ASSERT_EQ(Convert(counted, {{"XBD_COUNT_OPERATIONS", countFile}}).status, 0);
  const long operations = std::stol(xbd::testing::ReadText(countFile));

  const std::string board = Copy(fresh, "failed");
  const RunResult run = Convert(board, {{"XBD_FAIL_AT", std::to_string(operations / 2) + ":5"}});
  ASSERT_NE(run.status, 0) << run.out;
  const std::string stage = StageOf(board);
  EXPECT_EQ(FirstLine(stage), "Stage: mixed (an interrupted run)\n") << stage;
  EXPECT_EQ(Section(stage, "Left to run"), kRestoreAndConvert) << stage;
}

// A converted board with some of the kept copies put back under the old
// names, as an operator who restores by hand might leave it: each file's
// own size tells its layout, whatever BOARD.XBD says.
TEST_F(BoardStage, AConvertedBoardWithSomeFilesPutBack) {
  const std::string board = Board(BoardVersion::V225);
  ASSERT_EQ(Convert(board).status, 0);
  for (const char* name : {"EVENT", "MSG/GENERAL"}) {
    const std::string base = board + "/" + name;
    const std::string current = fs::exists(base + ".HDR") ? base + ".HDR" : base + ".XBD";
    fs::rename(base + ".225", current);
  }
  fs::rename(board + "/BOARD.225", board + "/BOARD.XBD");
  const std::string stage = StageOf(board);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: mixed (an interrupted run)\n"
            "  CONVERT has converted some data files and not others: a run cut short, or\n"
            "  steps that failed (CONVERT.LOG tells which).\n"
            "    1 system record file still in the 2.06 to 2.25 layout: BOARD.XBD.\n"
            "    1 message header file still in the 2.06 to 2.25 layout: MSG/GENERAL.HDR.\n"
            "    1 event file still in the 2.06 to 2.25 layout: EVENT.XBD.\n")
      << stage;
  EXPECT_EQ(Section(stage, "Data files by layout:\n"),
            "Data files by layout:\n"
            "  2.06 to 2.25 BOARD.XBD, EVENT.XBD, MSG/GENERAL.HDR\n"
            "  2.26         DOORFILE.XBD, DOORMAIN.XBD, DOORSYSF.XBD, DOORSYSM.XBD,\n"
            "               GAMES.XBD, MSG.XBD, PROTO.XBD, USER.XBD, FILES/MAINFILE.XBD,\n"
            "               FILES/GAMES/GAME0001.XBD, FILES/UTIL/UTIL0002.XBD, MSG/SYSOP.HDR\n")
      << stage;
  EXPECT_EQ(Section(stage, "Left to run"), kRestoreAndConvert) << stage;
}

// CONVERT renames each file to its ".225" name before it writes the new
// one: cut short in a file, it leaves the new file shorter than the kept
// copy, or none at all.
TEST_F(BoardStage, ConvertCutShortInAFile) {
  const std::string board = Board(BoardVersion::V225);
  ASSERT_EQ(Convert(board).status, 0);
  fs::resize_file(board + "/DOORSYSF.XBD", 0);
  fs::remove(board + "/MSG/SYSOP.HDR");
  const std::string stage = StageOf(board);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: mixed (an interrupted run)\n"
            "  CONVERT was cut short in a file, or a step failed:\n"
            "    DOORSYSF.XBD holds 0 records, DOORSYSF.225 1 (fewer, unless records were\n"
            "      removed since).\n"
            "    MSG/SYSOP.225 is there; the file written from it is missing or holds no\n"
            "      whole record.\n")
      << stage;
  EXPECT_EQ(Section(stage, "Left to run"), kRestoreAndConvert) << stage;
}

// Without BOARD.XBD nothing tells the stage, unless its kept copy does:
// CONVERT's first step renames it to BOARD.225 before writing it anew.
TEST_F(BoardStage, WithoutBoardXbdOnlyItsKeptCopyTellsTheStage) {
  const std::string board = Board(BoardVersion::V225);
  fs::rename(board + "/BOARD.XBD", board + "/BOARD.OFF");
  std::string stage = StageOf(board);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: unknown\n"
            "  BOARD.XBD is missing or holds no whole record of a known layout.\n")
      << stage;
  EXPECT_EQ(Section(stage, "Left to run"), "Left to run: not told without BOARD.XBD\n") << stage;

  fs::rename(board + "/BOARD.OFF", board + "/BOARD.225");
  xbd::testing::WriteText(board + "/BOARD.XBD", "part");
  stage = StageOf(board);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: mixed (an interrupted run)\n"
            "  CONVERT was cut short in a file, or a step failed:\n"
            "    BOARD.225 is there; the file written from it is missing or holds no whole\n"
            "      record.\n")
      << stage;
  EXPECT_EQ(Section(stage, "Left to run"), kRestoreAndConvert) << stage;
}

// A board restored from its backup without removing the BOARD.225 of a
// run: nothing is converted, so the stage is the 2.25 one, and the kept
// copy is named for what CONVERT will do with it.
TEST_F(BoardStage, ABoard225LeftBesideAnUnconvertedBoardIsNamed) {
  const std::string board = Board(BoardVersion::V225);
  fs::copy_file(board + "/BOARD.XBD", board + "/BOARD.225");
  const std::string stage = StageOf(board);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: 2.06 to 2.25\n"
            "  BOARD.225 is left from an earlier run: CONVERT removes it when it holds the\n"
            "  bytes of BOARD.XBD, and otherwise keeps it and fails its first step.\n")
      << stage;
  EXPECT_NE(Section(stage, "Left to run").find("  CONVERT   converts every data file to 2.26\n"),
            std::string::npos)
      << stage;
}

// The files of a directory with one extension are named as one group while
// all of them are in one layout, and one by one once they are not, so that
// a file that a run left behind stands out.
TEST_F(BoardStage, HeaderFilesAreGroupedOnlyWhileAllShareALayout) {
  const std::string board = dir_ / "seven areas";
  SampleBoardOptions options = SmallBoard(BoardVersion::V225);
  options.areas = 7;
  ASSERT_EQ(WriteSampleBoard(board, options), "");
  ASSERT_EQ(Convert(board).status, 0);
  EXPECT_NE(StageOf(board).find("  2.26         BOARD.XBD,"), std::string::npos);
  EXPECT_NE(StageOf(board).find(" MSG/*.HDR (4)\n"), std::string::npos) << StageOf(board);

  fs::rename(board + "/MSG/FORSALE.225", board + "/MSG/FORSALE.HDR");
  const std::string stage = StageOf(board);
  EXPECT_NE(stage.find("  2.06 to 2.25 MSG/FORSALE.HDR\n  2.26 "), std::string::npos) << stage;
  EXPECT_NE(stage.find("MSG/GENERAL.HDR, MSG/PROGRAM.HDR,\n               MSG/SYSOP.HDR\n"),
            std::string::npos)
      << stage;
}

// On a board of many areas cut short, the files left behind are counted by
// kind with the first few named, and the list by layout counts a
// directory's files of one extension that are split between layouts.
TEST_F(BoardStage, FilesLeftBehindAreCountedByKind) {
  SampleBoardOptions options = SmallBoard(BoardVersion::Pre206);
  options.areas = 20;
  const std::string old = dir_ / "old";
  ASSERT_EQ(WriteSampleBoard(old, options), "");
  ASSERT_EQ(RunProgram(old, "xbd-recast1", {"/Y"}).status, 0);
  std::string stage = StageOf(old);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: 2.06 upgrade under way: RECAST2 is next\n"
            "  RECAST1 has run, RECAST2 not to its end: message texts still hold bytes 175\n"
            "  or 176, the line and message ends of the texts before 2.06.\n"
            "    16 message text files still in the layout before 2.06: MSG/AREA017.MSG,\n"
            "      MSG/AREA018.MSG, MSG/AREA019.MSG, MSG/COMMS.MSG, MSG/COOKING.MSG and 11\n"
            "      more.\n")
      << stage;

  options.version = BoardVersion::V225;
  const std::string board = dir_ / "converted";
  ASSERT_EQ(WriteSampleBoard(board, options), "");
  ASSERT_EQ(Convert(board).status, 0);
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(board + "/MSG"))
    if (entry.path().extension() == ".225" && entry.path().stem() != "MSG")
      kept.push_back(entry.path().stem());
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 16u);
  kept.resize(7);
  for (const std::string& name : kept)
    fs::rename(board + "/MSG/" + name + ".225", board + "/MSG/" + name + ".HDR");
  fs::rename(board + "/EVENT.225", board + "/EVENT.XBD");
  stage = StageOf(board);
  EXPECT_EQ(Section(stage, "Stage: "),
            "Stage: mixed (an interrupted run)\n"
            "  CONVERT has converted some data files and not others: a run cut short, or\n"
            "  steps that failed (CONVERT.LOG tells which).\n"
            "    7 message header files still in the 2.06 to 2.25 layout: MSG/AREA017.HDR,\n"
            "      MSG/AREA018.HDR, MSG/AREA019.HDR, MSG/COMMS.HDR, MSG/COOKING.HDR and 2\n"
            "      more.\n"
            "    1 event file still in the 2.06 to 2.25 layout: EVENT.XBD.\n")
      << stage;
  EXPECT_EQ(Section(stage, "Data files by layout:\n"),
            "Data files by layout:\n"
            "  2.06 to 2.25 EVENT.XBD, MSG/*.HDR (7 of 16)\n"
            "  2.26         BOARD.XBD, DOORFILE.XBD, DOORMAIN.XBD, DOORSYSF.XBD,\n"
            "               DOORSYSM.XBD, GAMES.XBD, MSG.XBD, PROTO.XBD, USER.XBD,\n"
            "               FILES/MAINFILE.XBD, FILES/GAMES/GAME0001.XBD,\n"
            "               FILES/UTIL/UTIL0002.XBD, MSG/*.HDR (9 of 16)\n")
      << stage;

  // The JSON form names every one of them.
  std::string files;
  for (const std::string& name : kept)
    files += std::string(files.empty() ? "" : ", ") + "\"MSG/" + name + ".HDR\"";
  const RunResult json = RunProgram(board, "xbd-board-files", {"--json", board});
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("{\"kind\": \"message header file\", \"layout\": \"2.06 to 2.25\", \"count\": 7, "
                          "\"files\": [" +
                          files + "]}"),
            std::string::npos)
      << json.out;
}

// HASHUSER's completion screen has the operator copy USER.XBD to USER.214:
// a copy that still holds the bytes of USER.XBD tells that it has run,
// where passwords of digits alone cannot. A copy with other bytes, or
// passwords that are plainly not hashed, leave the judgement as it was.
TEST_F(BoardStage, AUser214WithTheBytesOfUserXbdTellsThatHashUserHasRun) {
  const char* done =
      "  USER.214 beside USER.XBD holds the same bytes: HASHUSER has run, and the copy\n"
      "  that its completion screen asks for was made.\n";
  const std::string hashed = Board(BoardVersion::V225, "hashed");
  fs::copy_file(hashed + "/USER.XBD", hashed + "/user.214");
  std::string stage = StageOf(hashed);
  EXPECT_EQ(Section(stage, "Stage: "), std::string("Stage: 2.06 to 2.25\n") + done) << stage;
  EXPECT_EQ(Section(stage, "Left to run"),
            "Left to run, in order:\n  CONVERT   converts every data file to 2.26\n")
      << stage;
  EXPECT_EQ(stage.find("Not told by the files"), std::string::npos) << stage;

  // One byte changed since the copy was made.
  fs::copy_file(hashed + "/USER.XBD", hashed + "/user.214", fs::copy_options::overwrite_existing);
  std::fstream user(hashed + "/user.214", std::ios::in | std::ios::out | std::ios::binary);
  user.seekp(100);
  user.put('\x7f');
  user.close();
  stage = StageOf(hashed);
  EXPECT_EQ(stage.find(done), std::string::npos) << stage;
  EXPECT_NE(stage.find("  HASHUSER  unless the board has run 2.14 or later, which cannot be told"),
            std::string::npos)
      << stage;

  const std::string text = Board(BoardVersion::Pre206, "text");
  ASSERT_EQ(RunProgram(text, "xbd-recast1", {"/Y"}).status, 0);
  ASSERT_EQ(RunProgram(text, "xbd-recast2", {"/M"}).status, 0);
  fs::copy_file(text + "/USER.XBD", text + "/USER.214");
  stage = StageOf(text);
  EXPECT_EQ(stage.find(done), std::string::npos) << stage;
  EXPECT_NE(stage.find("  HASHUSER  6 of 6 stored passwords hold characters other than digits"),
            std::string::npos)
      << stage;
}

}  // namespace
}  // namespace xbd::sample
