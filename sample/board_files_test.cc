// The file table walks the board's tree through the disk: what a symbolic
// link inside the tree does to it. And the command line of xbd-board-files:
// its JSON form and its exit statuses, on boards of a few files.
#include "stage/board_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sample/board_files_json.h"
#include "testing/board_fixture.h"

namespace xbd::sample {
namespace {

using namespace xbd::stage;

using xbd::testing::TempDir;

std::vector<std::string> PathsOf(const BoardFiles& board) {
  std::vector<std::string> paths;
  for (const BoardFile& file : board.files) paths.push_back(file.path + " " + std::to_string(file.bytes));
  return paths;
}

// A link to a directory is not entered, so that one that leads back up
// ends no walk in a loop and lists nothing twice; a link to a file is
// listed under its own name, and a dangling one not at all.
TEST(BoardFiles, ListsLinkedFilesButEntersNoLinkedDirectory) {
  TempDir dir;
  const std::string root = dir / "board";
  xbd::testing::MakeDirectory(root);
  xbd::testing::MakeDirectory(root + "/MSG");
  xbd::testing::WriteText(root + "/MSG/A.TXT", "ab");
  xbd::testing::WriteText(dir / "OUTSIDE.TXT", "outside");
  ASSERT_EQ(::symlink("..", (root + "/MSG/UP").c_str()), 0);
  ASSERT_EQ(::symlink((root + "/MSG").c_str(), (root + "/SAME").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "OUTSIDE.TXT").c_str(), (root + "/LINKED.TXT").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "NONE").c_str(), (root + "/DANGLING").c_str()), 0);

  EXPECT_EQ(PathsOf(ListBoardFiles(root)), (std::vector<std::string>{"LINKED.TXT 7", "MSG/A.TXT 2"}));
}

// A board of three files: a system record and a user record of zeros (the
// 2.06 to 2.25 layouts, neither repaired) and a log of two lines.
std::string WriteTinyBoard(const TempDir& dir, const std::string& name) {
  const std::string root = dir / name;
  xbd::testing::MakeDirectory(root);
  xbd::testing::WriteText(root + "/BOARD.XBD", std::string(1062, '\0'));
  xbd::testing::WriteText(root + "/USER.XBD", std::string(936, '\0'));
  xbd::testing::WriteText(root + "/CONVERT.LOG", "one\r\ntwo\r\n");
  return root;
}

xbd::testing::RunResult BoardFilesIn(const std::string& directory, std::vector<std::string> args) {
  return xbd::testing::Run("xbd-board-files", directory, xbd::testing::WithArgs(std::move(args)));
}

TEST(BoardFilesJson, ATinyBoardIsOneObjectOfTheTableTheStageAndTheProgramsLeft) {
  TempDir dir;
  WriteTinyBoard(dir, "tiny");
  const xbd::testing::RunResult run = BoardFilesIn(dir.path(), {"--json", "tiny"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(
      run.out,
      "{\n"
      "  \"directory\": \"tiny\",\n"
      "  \"layouts\": \"2.06 to 2.25\",\n"
      "  \"files\": [\n"
      "    {\"path\": \"BOARD.XBD\", \"layout\": \"SystemRecord206\", \"recordSize\": 1062, \"records\": 1, "
      "\"trailingBytes\": 0, \"lines\": null, \"bytes\": 1062},\n"
      "    {\"path\": \"CONVERT.LOG\", \"layout\": \"text\", \"recordSize\": null, \"records\": null, "
      "\"trailingBytes\": null, \"lines\": 2, \"bytes\": 10},\n"
      "    {\"path\": \"USER.XBD\", \"layout\": \"UserRecord206\", \"recordSize\": 936, \"records\": 1, "
      "\"trailingBytes\": 0, \"lines\": null, \"bytes\": 936}\n"
      "  ],\n"
      "  \"stage\": \"2.06-to-2.25\",\n"
      "  \"stageName\": \"2.06 to 2.25\",\n"
      "  \"why\": [],\n"
      "  \"filesByLayout\": {\n"
      "    \"2.06 to 2.25\": [\"BOARD.XBD\", \"USER.XBD\"]\n"
      "  },\n"
      "  \"left\": [\n"
      "    {\"program\": \"HASHUSER\", \"reason\": \"unless the board has run 2.14 or later, which cannot be "
      "told (see below)\"},\n"
      "    {\"program\": \"USERMEND\", \"reason\": \"1 of 1 user record without its repair\"},\n"
      "    {\"program\": \"BRDMEND\", \"reason\": \"BOARD.XBD without its repair\"},\n"
      "    {\"program\": \"CONVERT\", \"reason\": \"converts every data file to 2.26\"}\n"
      "  ],\n"
      "  \"untold\": [\n"
      "    \"Whether HASHUSER has run: every stored password is empty or digits, as a hashed one is, and as "
      "one that a user chose may be. Compare a password you know with what xbd-hashuser --hash gives for "
      "it.\"\n"
      "  ]\n"
      "}\n");
}

// Of two boards, one object holds both; without BOARD.XBD no stage is
// told, nor what is left to run, and the note that says why has its
// parts as arrays.
TEST(BoardFilesJson, TwoBoardsAreOneObjectWithBeforeAndAfter) {
  TempDir dir;
  WriteTinyBoard(dir, "before");
  const std::string after = WriteTinyBoard(dir, "after");
  xbd::testing::WriteText(after + "/BOARD.XBD", "");
  const xbd::testing::RunResult run = BoardFilesIn(dir.path(), {"before", "after", "--json"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with("{\n  \"before\": {\n    \"directory\": \"before\",\n")) << run.out;
  EXPECT_NE(run.out.find("\n  },\n  \"after\": {\n    \"directory\": \"after\",\n"), std::string::npos)
      << run.out;
  EXPECT_NE(
      run.out.find("\n    \"stage\": \"unknown\",\n    \"stageName\": \"unknown\",\n    \"why\": [\n"
                   "      {\"text\": \"BOARD.XBD is missing or holds no whole record of a known layout.\", "
                   "\"details\": [], \"counted\": []}\n    ],\n"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n    \"left\": null,\n"), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("\n  }\n}\n")) << run.out;
}

TEST(BoardFilesJson, HostTextsBecomeValidJsonStrings) {
  const std::pair<std::string, std::string> cases[] = {
      {"MSG/A.HDR", "\"MSG/A.HDR\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"tab\there\x7f", "\"tab\\u0009here\\u007f\""},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xf0\x9f\x98\x80\""},  // UTF-8 as it is
      {"caf\xe9", "\"caf\\u00e9\""},                                         // Latin-1: not UTF-8
      {"\xc0\xaf", "\"\\u00c0\\u00af\""},                                    // an overlong '/'
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},                         // a surrogate
      {"end\xe2\x82", "\"end\\u00e2\\u0082\""},                              // cut off
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonText(text), json) << text;
}

// 0 only when every board listed is at one stage; a missing directory
// keeps its 1, a wrong command line its 2, and neither lists anything.
TEST(BoardFilesStatus, TellsWhetherEveryBoardIsAtOneStage) {
  TempDir dir;
  WriteTinyBoard(dir, "whole");
  const std::string unknown = WriteTinyBoard(dir, "unknown");
  xbd::testing::WriteText(unknown + "/BOARD.XBD", "part");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* shown;
  } const cases[] = {
      {{"whole"}, 0, "\nStage: 2.06 to 2.25\n"},
      {{"--json", "whole"}, 0, "\"stage\": \"2.06-to-2.25\""},
      {{"unknown"}, 1, "\nStage: unknown\n"},
      {{"whole", "unknown"}, 1, "\nStage before: 2.06 to 2.25\nStage after: unknown\n"},
      {{"unknown", "whole"}, 1, "\nStage before: unknown\nStage after: 2.06 to 2.25\n"},
      {{"whole", "whole"}, 0, "\nStage before: 2.06 to 2.25\nStage after: 2.06 to 2.25\n"},
      {{"whole", "missing"}, 1, "xbd-board-files: missing is not a directory\n"},
      {{"--jsn", "whole"}, 2, "xbd-board-files: unknown option --jsn\n"},
      {{}, 2, "one or two directories, please."},
      {{"whole", "whole", "whole"}, 2, "one or two directories, please."},
  };
  for (const Case& c : cases) {
    const xbd::testing::RunResult run = BoardFilesIn(dir.path(), c.args);
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(run.status, c.status) << shown << "\n" << run.out;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << shown << "\n" << run.out;
    if (c.status == 2 || run.out.find("not a directory") != std::string::npos) {
      EXPECT_EQ(run.out.find("Layouts:"), std::string::npos) << shown << "\n" << run.out;
    }
  }
}

}  // namespace
}  // namespace xbd::sample
