// A sample board whose system record names its directories with a drive
// letter, as a board copied from DOS does ("C:\XBD\MSG\"): xbd-mkboard
// writes it where XBD_DRIVE_C says, xbd-board-files finds every file of it
// through the same mapping, and CONVERT converts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layouts/file_section_record_225.h"
#include "layouts/message_area_record_226.h"
#include "layouts/system_record_206.h"
#include "testing/record_bytes.h"
#include "testing/sample_records.h"
#include "testing/test_boards.h"

namespace xbd::sample {
namespace {

namespace fs = std::filesystem;
using testing::ReadRecords;
using xbd::testing::Exists;
using xbd::testing::ListDirectory;
using xbd::testing::ReadFile;
using xbd::testing::ReadText;
using xbd::testing::RunOptions;
using xbd::testing::RunResult;
using xbd::testing::TempDir;

// Sixteen sections: one of them is a Business section, whose directory
// does not fit behind C:\XBD\FILES\ in the 20 characters of a section.
const std::vector<std::string> kBoardOptions = {"--layout",   "225", "--users",    "9",  "--areas", "6",
                                                "--messages", "4",   "--sections", "16", "--seed",  "5"};

class DriveLetterBoard : public ::testing::Test {
 protected:
  // The drive C of the board is the temporary directory; the board is its
  // directory XBD, as on the DOS machine it came from.
  RunResult MakeBoard(const std::string& where, const std::vector<std::string>& paths, bool mapped = true) {
    RunOptions options;
    options.args = {where};
    options.args.insert(options.args.end(), kBoardOptions.begin(), kBoardOptions.end());
    options.args.insert(options.args.end(), paths.begin(), paths.end());
    if (mapped) options.env = {{"XBD_DRIVE_C", drive_.path()}};
    return xbd::testing::Run("xbd-mkboard", drive_.path(), options);
  }
  RunResult BoardFiles(bool mapped) {
    RunOptions options;
    options.args = {main_};
    if (mapped) options.env = {{"XBD_DRIVE_C", drive_.path()}};
    return xbd::testing::Run("xbd-board-files", drive_.path(), options);
  }
  // The layout column of the table, by file.
  static std::map<std::string, std::string> Layouts(const std::string& table) {
    std::map<std::string, std::string> layouts;
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);  // "Layouts: ..."
    std::getline(lines, line);  // the column names
    while (std::getline(lines, line)) {
      std::istringstream cells(line);
      std::string name, layout;
      cells >> name >> layout;
      layouts[name] = layout;
    }
    return layouts;
  }
  static std::set<std::string> WithoutLayout(const std::string& table) {
    std::set<std::string> names;
    for (const auto& [name, layout] : Layouts(table))
      if (layout == "-") names.insert(name);
    return names;
  }

  TempDir drive_;
  std::string main_ = drive_ / "XBD";
};

TEST_F(DriveLetterBoard, MkboardStoresTheDriveLetterPathsAndWritesWhereTheyLead) {
  const RunResult run =
      MakeBoard("XBD", {"--message-path", "C:\\XBD\\MSG\\", "--file-path", "C:\\XBD\\FILES"});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto system = ReadRecords<SystemRecord206>(main_ + "/BOARD.XBD");
  ASSERT_EQ(system.size(), 1u);
  EXPECT_EQ(system[0].MessagePath.str(), "C:\\XBD\\MSG\\");
  EXPECT_EQ(system[0].FileSectionPath.str(), "C:\\XBD\\FILES\\") << "the final backslash is added";

  // The same board as with the relative paths, apart from the names that
  // hold the paths: BOARD.XBD, the sections, and the Business directory,
  // which is the section's prefix here.
  TempDir plain;
  RunOptions options;
  options.args = {"board"};
  options.args.insert(options.args.end(), kBoardOptions.begin(), kBoardOptions.end());
  ASSERT_EQ(xbd::testing::Run("xbd-mkboard", plain.path(), options).status, 0);
  std::set<std::string> plainFiles, driveFiles;
  for (const auto& entry : fs::recursive_directory_iterator(plain / "board"))
    if (entry.is_regular_file())
      plainFiles.insert(fs::relative(entry.path(), plain / "board").generic_string());
  for (const auto& entry : fs::recursive_directory_iterator(main_))
    if (entry.is_regular_file()) driveFiles.insert(fs::relative(entry.path(), main_).generic_string());
  ASSERT_TRUE(plainFiles.count("FILES/BUSINESS/BUSI0015.XBD"));
  EXPECT_TRUE(driveFiles.count("FILES/BUSI/BUSI0015.XBD"));
  plainFiles.erase("FILES/BUSINESS/BUSI0015.XBD");
  plainFiles.insert("FILES/BUSI/BUSI0015.XBD");
  EXPECT_EQ(driveFiles, plainFiles);
  for (const std::string& name : plainFiles) {
    if (name == "BOARD.XBD" || name == "FILES/MAINFILE.XBD" || name == "FILES/BUSI/BUSI0015.XBD") continue;
    EXPECT_EQ(ReadFile(main_ + "/" + name), ReadFile(plain / ("board/" + name))) << name;
  }
  EXPECT_EQ(ReadFile(main_ + "/FILES/BUSI/BUSI0015.XBD"),
            ReadFile(plain / "board/FILES/BUSINESS/BUSI0015.XBD"));

  std::set<std::string> sectionDirs;
  for (const auto& s : ReadRecords<FileSectionRecord225>(main_ + "/FILES/MAINFILE.XBD"))
    if (s.SectionName != "*" && s.SectionName != "$") sectionDirs.insert(s.SectionDir.str());
  EXPECT_TRUE(sectionDirs.count("C:\\XBD\\FILES\\GAMES\\"));
  EXPECT_TRUE(sectionDirs.count("C:\\XBD\\FILES\\BUSI\\"));
  for (const std::string& dir : sectionDirs) EXPECT_EQ(dir.rfind("C:\\XBD\\FILES\\", 0), 0u) << dir;
}

TEST_F(DriveLetterBoard, BoardFilesFindsEveryFileThroughTheDriveMapping) {
  ASSERT_EQ(MakeBoard("XBD", {"--message-path", "C:\\XBD\\MSG\\", "--file-path", "C:\\XBD\\FILES\\"}).status,
            0);
  RunResult run = BoardFiles(true);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Layouts: 2.06 to 2.25\n", 0), 0u) << run.out;
  EXPECT_EQ(WithoutLayout(run.out), std::set<std::string>{}) << run.out;
  EXPECT_EQ(Layouts(run.out)["MSG/GENERAL.HDR"], "MessageHeader225") << run.out;
  EXPECT_EQ(Layouts(run.out)["FILES/BUSI/BUSI0015.XBD"], "FileEntryRecord225") << run.out;

  // Without the mapping, drive C leads nowhere: the files in the message
  // and file section directories have no role.
  run = BoardFiles(false);
  ASSERT_EQ(run.status, 0);
  const std::set<std::string> unknown = WithoutLayout(run.out);
  EXPECT_TRUE(unknown.count("MSG/MSG.XBD") && unknown.count("MSG/GENERAL.HDR") &&
              unknown.count("FILES/MAINFILE.XBD") && unknown.count("FILES/GAMES/GAME0001.XBD"))
      << run.out;
  for (const std::string& name : unknown)
    EXPECT_TRUE(name.rfind("MSG/", 0) == 0 || name.rfind("FILES/", 0) == 0) << name;

  // CONVERT finds the message and file section files through the mapping,
  // and the table then shows the 2.26 board, every file with its layout.
  RunOptions convert;
  convert.input = "n\n\n\n";
  convert.env = {{"XBD_DRIVE_C", drive_.path()}};
  const RunResult converted = xbd::testing::Run("xbd-convert", main_, convert);
  EXPECT_EQ(converted.status, 0) << converted.out;
  const std::string log = ReadText(main_ + "/CONVERT.LOG");
  EXPECT_EQ(log.find("File not found!!"), std::string::npos) << log;
  EXPECT_NE(log.find("Renaming C:\\XBD\\MSG\\msg.xbd --> C:\\XBD\\MSG\\msg.225"), std::string::npos) << log;
  EXPECT_EQ(ReadRecords<MessageAreaRecord226>(main_ + "/MSG.XBD").size(), 250u);
  EXPECT_TRUE(Exists(main_ + "/MSG/GENERAL.225"));
  EXPECT_TRUE(Exists(main_ + "/FILES/MAINFILE.225"));
  EXPECT_TRUE(Exists(main_ + "/FILES/BUSI/BUSI0015.225"));
  run = BoardFiles(true);
  EXPECT_EQ(run.out.rfind("Layouts: 2.26\n", 0), 0u) << run.out;
  EXPECT_EQ(WithoutLayout(run.out), std::set<std::string>{}) << run.out;
}

// Without a mapping, the screens say only that a file is not there;
// standard error names each drive letter once a run, with the first name
// on it, and xbd-board-files does so under its table.
TEST_F(DriveLetterBoard, ADriveWithoutAMappingIsNamedOnceARunOnStandardError) {
  ASSERT_EQ(MakeBoard("XBD", {"--message-path", "C:\\XBD\\MSG\\", "--file-path", "C:\\XBD\\FILES\\"}).status,
            0);
  auto system = ReadRecords<SystemRecord206>(main_ + "/BOARD.XBD");
  ASSERT_EQ(system.size(), 1u);
  system[0].FileSectionPath = "D:\\FILES\\";
  testing::WriteRecords(main_ + "/BOARD.XBD", system);
  const std::string driveC = ": drive C: has no mapping; set XBD_DRIVE_C to the host directory of drive C\n";
  const std::string driveD = ": drive D: has no mapping; set XBD_DRIVE_D to the host directory of drive D\n";
  RunOptions unmapped;
  unmapped.env = {{"XBD_DRIVE_C", ""}, {"XBD_DRIVE_D", ""}};
  unmapped.errorApart = true;

  RunOptions recast2 = unmapped;
  recast2.args = {"/M"};
  RunResult run = xbd::testing::Run("xbd-recast2", main_, recast2);
  EXPECT_EQ(run.out, "\nCannot find C:\\XBD\\MSG\\MSG.XBD!\n\n");
  EXPECT_EQ(run.err, "xbd-recast2: C:\\XBD\\MSG\\MSG.XBD" + driveC);

  // CONVERT resolves many names on drive C (the message areas, each header
  // file) and then on D: one line for each letter, in a rehearsal as in
  // the real run.
  RunOptions convert = unmapped;
  convert.input = "n\n\n\n";
  const std::string told =
      "xbd-convert: C:\\XBD\\MSG\\msg.xbd" + driveC + "xbd-convert: D:\\FILES\\mainfile.xbd" + driveD;
  convert.args = {"--dry-run"};
  run = xbd::testing::Run("xbd-convert", main_, convert);
  EXPECT_EQ(run.err.rfind(told + "\nDry run: no file was changed.", 0), 0u) << run.err;
  const std::string rehearsed = run.out;
  convert.args = {};
  run = xbd::testing::Run("xbd-convert", main_, convert);
  EXPECT_EQ(run.status, 2) << run.out;  // msg.xbd and mainfile.xbd not found
  EXPECT_EQ(run.err, told);
  EXPECT_EQ(run.out, rehearsed);
  EXPECT_EQ(run.out.find("mapping"), std::string::npos) << run.out;

  // Under the table, before the stage; a drive with a mapping is not named.
  RunOptions listing;
  listing.args = {main_};
  listing.env = {{"XBD_DRIVE_C", ""}, {"XBD_DRIVE_D", ""}};
  run = xbd::testing::Run("xbd-board-files", drive_.path(), listing);
  const std::size_t lineC = run.out.find(driveC), lineD = run.out.find(driveD);
  ASSERT_NE(lineC, std::string::npos) << run.out;
  ASSERT_NE(lineD, std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(driveC, lineC + 1), std::string::npos) << run.out;
  EXPECT_GT(lineC, run.out.find("MSG/MSG.XBD")) << run.out;
  EXPECT_LT(lineD, run.out.find("\nStage")) << run.out;
  EXPECT_EQ(run.out.rfind("\nxbd-board-files: C:\\XBD\\", lineC), run.out.rfind('\n', lineC - 1)) << run.out;
  listing.env = {{"XBD_DRIVE_C", drive_.path()}, {"XBD_DRIVE_D", ""}};
  listing.errorApart = true;
  run = xbd::testing::Run("xbd-board-files", drive_.path(), listing);
  EXPECT_EQ(run.err, "xbd-board-files: D:\\FILES\\MAINFILE.XBD" + driveD);
}

// A path that leads nowhere or out of DIR is refused before anything is
// written: a sample board never writes into the operator's real board.
TEST_F(DriveLetterBoard, MkboardRefusesAPathThatLeadsNowhereOrOutOfItsDirectory) {
  fs::create_directories(drive_ / "XBD/other");
  struct Case {
    const char* where;
    std::vector<std::string> paths;
    bool mapped;
    const char* says;
  } cases[] = {
      {"XBD/new", {"--message-path", "C:\\XBD\\MSG\\"}, false, "drive C has no mapping (set XBD_DRIVE_C"},
      {"XBD/new", {"--file-path", "\\FILES\\"}, false, "drive C has no mapping"},
      {"XBD/new", {"--message-path", "D:\\MSG\\"}, true, "drive D has no mapping"},
      {"XBD/new", {"--message-path", "C:\\XBD\\MSG\\"}, true, "leads to "},
      {"XBD/new", {"--file-path", "C:\\XBD\\OTHER\\"}, true, ", outside XBD/new"},
  };
  for (const Case& c : cases) {
    const std::string shown = ::testing::PrintToString(c.paths);
    const RunResult run = MakeBoard(c.where, c.paths, c.mapped);
    EXPECT_EQ(run.status, 1) << shown;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << shown << ": " << run.out;
    EXPECT_NE(run.out.find("nothing was written"), std::string::npos) << shown << ": " << run.out;
    EXPECT_FALSE(Exists(drive_ / c.where)) << shown;
    EXPECT_EQ(ListDirectory(drive_ / "XBD"), std::vector<std::string>{"other"}) << shown;
    EXPECT_TRUE(ListDirectory(drive_ / "XBD/other").empty()) << shown;
  }
}

}  // namespace
}  // namespace xbd::sample
