// xbd-mkboard's command line: help, refusals and wrong options leave the
// disk as it was; a board is written where it is asked for, the same one
// for the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "layouts/primary_index_record.h"
#include "testing/board_fixture.h"

namespace xbd::sample {
namespace {

using xbd::testing::Exists;
using xbd::testing::ListDirectory;
using xbd::testing::ReadFile;
using xbd::testing::Run;
using xbd::testing::RunOptions;
using xbd::testing::RunResult;
using xbd::testing::TempDir;
using xbd::testing::WriteText;

// Runs the program with dir as its working directory, so a relative name such as "board" lands
// inside it and listing dir shows whatever was written.
RunResult MkBoard(const TempDir& dir, std::vector<std::string> args) {
  RunOptions options;
  options.args = std::move(args);
  return Run("xbd-mkboard", dir.path(), options);
}

TEST(MkBoard, AnswersHelpWithoutWritingAnything) {
  for (const char* help : {"--help", "-h"}) {
    TempDir dir;
    // The directory stands before the help option and another option after it, so help has to win
    // over a command line that would otherwise write a board.
    const RunResult run = MkBoard(dir, {"board", help, "--users", "5"});
    EXPECT_EQ(run.status, 0) << help;
    EXPECT_EQ(run.out.rfind("Usage: xbd-mkboard DIR", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("--layout pre206"), std::string::npos);
    EXPECT_TRUE(ListDirectory(dir.path()).empty()) << help;
  }
}

// --version chose the layout once: its old form writes no board now.
TEST(MkBoard, AnswersVersionWithoutWritingAnything) {
  TempDir dir;
  // Parsing stops at --version. Were it to go on, "225" would be refused as a second directory.
  const RunResult run = MkBoard(dir, {"board", "--version", "225"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("xbd-mkboard ", 0), 0u) << run.out;
  // The first line break is also the last character, so the answer is a single line.
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
  EXPECT_TRUE(ListDirectory(dir.path()).empty());
}

TEST(MkBoard, RefusesADirectoryThatHoldsABoardInAnySpelling) {
  for (const char* existing : {"BOARD.XBD", "board.xbd", "User.Xbd"}) {
    TempDir dir;
    std::filesystem::create_directory(dir / "board");
    // The file holds plain text and no record, so its name alone has to be enough for the refusal.
    WriteText(dir / ("board/" + std::string(existing)), "the operator's real board");
    const RunResult run = MkBoard(dir, {"board", "--layout", "225"});
    EXPECT_EQ(run.status, 1) << existing;
    // The program sends this message to std::cerr, so run.out has to carry the error stream too.
    EXPECT_NE(run.out.find("already holds a board"), std::string::npos) << run.out;
    // The listing shows that no file was added beside the existing one, and the next check that
    // its content was not touched.
    EXPECT_EQ(ListDirectory(dir / "board"), std::vector<std::string>{existing});
    EXPECT_EQ(xbd::testing::ReadText(dir / ("board/" + std::string(existing))), "the operator's real board");
  }
}

TEST(MkBoard, RejectsWrongCommandLinesWithoutWriting) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{}, "DIR is missing"},
      {{"--users", "5"}, "DIR is missing"},
      {{"board", "other"}, "only one directory"},
      {{"board", "--users", "0"}, "users must be from 1 to 32767"},
      {{"board", "--users", "32768"}, "users must be from 1 to 32767"},
      {{"board", "--areas", "251"}, "areas must be from 0 to 250"},
      {{"board", "--messages", "40000"}, "messages must be from 0 to 32767"},
      {{"board", "--sections", "10000"}, "sections must be from 0 to 9999"},
      {{"board", "--users", "12x"}, "needs a whole number"},
      {{"board", "--seed", "-1"}, "needs a whole number"},
      {{"board", "--layout", "226"}, "--layout must be pre206 or 225"},
      {{"board", "--names", "long"}, "--names must be usual or every-length"},
      {{"board", "--users"}, "needs a value"},
      {{"board", "--colour", "blue"}, "unknown option --colour"},
      {{"board", "--message-path="}, "the message path is empty"},
      {{"board", "--message-path", "MY MSG"}, "holds a character that a DOS directory name cannot"},
      {{"board", "--message-path", "MSG\\\\OLD"}, "holds an empty name"},
      {{"board", "--file-path", "..\\FILES\\"}, "climbs with \"..\""},
      {{"board", "--file-path", "C:\\XBD\\FILES\\NEW"},
       "the file path C:\\XBD\\FILES\\NEW\\ is longer than 15"},
      {{"board", "--message-path", std::string(60, 'M')}, "is longer than 60"},
      // A single dash starts an option too, never the directory.
      {{"-V"}, "unknown option -V"},
      {{"board", "-users", "5"}, "unknown option -users"},
  };
  // Each case gets a new directory, so a file left by one cannot be blamed on another.
  for (const Case& c : cases) {
    TempDir dir;
    const RunResult run = MkBoard(dir, c.args);
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << shown << ": " << run.out;
    EXPECT_TRUE(ListDirectory(dir.path()).empty()) << shown;
  }
}

TEST(MkBoard, WritesIntoANewDirectoryTheSameBoardForTheSameSeed) {
  TempDir dir;
  // Mixes "--messages=3" with values given as separate arguments, so both forms are read in one
  // run.
  const std::vector<std::string> options = {"--users",      "7",          "--areas", "5",
                                            "--messages=3", "--sections", "4"};
  auto args = [&](const std::string& where, const std::string& seed) {
    std::vector<std::string> all = {where, "--seed", seed};
    all.insert(all.end(), options.begin(), options.end());
    return all;
  };
  // None of the three levels exists yet, so the program has to create the parents as well. The
  // boards "one" and "two" share seed 9, "three" has seed 10.
  ASSERT_EQ(MkBoard(dir, args("one/deep/board", "9")).status, 0);
  ASSERT_EQ(MkBoard(dir, args("two", "9")).status, 0);
  ASSERT_EQ(MkBoard(dir, args("three", "10")).status, 0);

  std::vector<std::string> names;
  // Names are kept relative to the board, so the same name can be looked up in the other two.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "two"))
    if (entry.is_regular_file())
      names.push_back(std::filesystem::relative(entry.path(), dir / "two").string());
  // Guards the loop below, which would pass without comparing anything if the list were empty.
  ASSERT_GT(names.size(), 30u);
  bool anyDiffers = false;
  for (const std::string& name : names) {
    EXPECT_EQ(ReadFile(dir / ("one/deep/board/" + name)), ReadFile(dir / ("two/" + name))) << name;
    // One differing file is enough, since a file may be the same whatever the seed is.
    anyDiffers = anyDiffers || ReadFile(dir / ("three/" + name)) != ReadFile(dir / ("two/" + name));
  }
  EXPECT_TRUE(anyDiffers) << "another seed gives another board";
  EXPECT_TRUE(Exists(dir / "two/USER.XBD"));
}

// The board for timing name lookups: its index holds a name and a handle
// of every length a name slot holds, 1 to 30 characters.
TEST(MkBoard, NamesOfEveryLength) {
  TempDir dir;
  ASSERT_EQ(MkBoard(dir, {"board", "--layout", "225", "--users", "90", "--names", "every-length"}).status, 0);
  const xbd::testing::Bytes index = ReadFile(dir / "board/PRIMARY.NDX");
  // One index record for each user: record n belongs to user n + 1.
  ASSERT_EQ(index.size(), 90 * sizeof(PrimaryIndexRecord));
  std::set<std::size_t> nameLengths, handleLengths;
  // 90 users give each of the 30 lengths room to occur three times.
  for (std::size_t n = 0; n < 90; ++n) {
    const auto record = xbd::testing::RecordAt<PrimaryIndexRecord>(index, n);
    nameLengths.insert(record.NameSlots[0].size());
    std::size_t handles = 0;
    // Slot 0 holds the user name; the slots after it hold handles, and an empty one has length 0.
    for (std::size_t slot = 1; slot < kNameSlotCount; ++slot) {
      if (record.NameSlots[slot].size() == 0) continue;
      ++handles;
      // The sysop's fixed handle has 5 characters. Counting it would hide a gap at length 5 among
      // the other handles.
      if (n > 0) handleLengths.insert(record.NameSlots[slot].size());  // the sysop's is "SYSOP"
    }
    EXPECT_EQ(handles, 1u) << "user " << n + 1;
  }
  // Thirty different lengths with 1 as the smallest and 30 as the largest leave no gap between
  // them.
  EXPECT_EQ(nameLengths.size(), 30u);
  EXPECT_EQ(*nameLengths.begin(), 1u);
  EXPECT_EQ(*nameLengths.rbegin(), 30u);
  // The sets are compared whole, so the handles too cover 1 to 30.
  EXPECT_EQ(handleLengths, nameLengths);
}

}  // namespace
}  // namespace xbd::sample
