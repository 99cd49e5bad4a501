// xbd-board-files: every file of a board with its record size and count.
#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>

#include "disk/real_disk.h"
#include "records/causes.h"
#include "records/version.h"
#include "sample/board_files.h"
#include "sample/board_stage.h"

namespace {

constexpr char kUsage[] =
    "Usage: xbd-board-files DIR\n"
    "       xbd-board-files BEFORE AFTER\n"
    "       xbd-board-files --help | --version\n"
    "\n"
    "Lists every file below the board's main directory DIR: its name, the record\n"
    "layout it holds, the record size, the number of whole records (lines for\n"
    "CONVERT.LOG; \"+Nb\" counts bytes after the last whole record) and its size.\n"
    "\n"
    "The layout follows from the file's role in the board, found as the programs\n"
    "find it (the directories in BOARD.XBD, the areas of MSG.XBD, the sections of\n"
    "MAINFILE.XBD, the nested door tables), and from the file's size where it\n"
    "fits the records of one version only; else from the layout version that the\n"
    "size of BOARD.XBD tells (998 bytes before 2.06, 1062 in 2.06 to 2.25, 920 in\n"
    "2.26) and the .225 copy beside it. Files kept as .OLD or .225 hold the\n"
    "layout of the version before. A file with no role in the board shows \"-\".\n"
    "Reads the files, changes nothing.\n"
    "\n"
    "Below the table: the board's stage (before 2.06, 2.06 to 2.25, 2.26, or\n"
    "mixed when a run was cut short or steps failed), the data files by the\n"
    "version of their layout, and the programs left to run, in order, each with\n"
    "its reason. Beyond the layouts it reads what the programs leave: bytes 175\n"
    "and 176 in the message texts (RECAST2 rewrites them), the repaired bytes of\n"
    "USERMEND and BRDMEND, the passwords (a hashed one is digits), and each kept\n"
    "copy against the file written from it. What the files cannot tell, such as\n"
    "whether HASHUSER has run when every password is digits, it says.\n"
    "\n"
    "Those names are resolved as the programs resolve them when run in DIR: a\n"
    "drive letter (C:\\XBD\\MSG\\) reaches the host through XBD_DRIVE_C and the\n"
    "like, and the files of a drive without a mapping show \"-\"; under the table,\n"
    "standard error names each such drive with the first name on it. Both\n"
    "directories of a comparison are read with the same mappings.\n"
    "\n"
    "With two directories (a copy of a board taken before a migration, and the\n"
    "board after it), one line per file of either shows its record size and\n"
    "record count before and after (its size for a file that holds no records);\n"
    "\"-\" marks a file that is not there. The stage of each follows.\n"
    "\n"
    "Exit status: 0 listed, 1 a directory is missing, 2 wrong command line.\n";

// Under the table, on standard error: each drive without a mapping that
// the boards' names use, once, in the programs' words.
void TellUnmappedDrives(std::initializer_list<const xbd::sample::BoardFiles*> boards) {
  std::cout << std::flush;
  std::string told;
  for (const xbd::sample::BoardFiles* board : boards)
    for (const auto& [letter, name] : board->unmappedDrives)
      if (told.find(letter) == std::string::npos) {
        told += letter;
        std::cerr << xbd::UnmappedDriveLine("xbd-board-files", letter, name) << "\n";
      }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << xbd::VersionLine("xbd-board-files");
    return 0;
  }
  if (argc != 2 && argc != 3) {
    std::cerr << "xbd-board-files: one or two directories, please.\nTry xbd-board-files --help.\n";
    return 2;
  }
  xbd::RealDisk disk(false);
  for (int k = 1; k < argc; ++k) {
    if (disk.Look(argv[k]).kind != xbd::EntryKind::Directory) {
      std::cerr << "xbd-board-files: " << argv[k] << " is not a directory\n";
      return 1;
    }
  }
  using namespace xbd::sample;
  auto stageOf = [&](int k, const BoardFiles& board) { return JudgeStage(board, GatherStageEvidence(argv[k], board)); };
  const BoardFiles first = ListBoardFiles(argv[1]);
  if (argc == 2) {
    std::cout << FormatBoardFiles(first);
    TellUnmappedDrives({&first});
    std::cout << "\n" << FormatStage(stageOf(1, first));
  } else {
    const BoardFiles second = ListBoardFiles(argv[2]);
    std::cout << FormatBoardFilesChange(first, second);
    TellUnmappedDrives({&first, &second});
    std::cout << "\nStage before: " << StageName(stageOf(1, first).stage)
              << "\nStage after: " << StageName(stageOf(2, second).stage) << "\n";
  }
  return 0;
}
