// xbd-board-files: every file of a board with its record size and count.
#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "disk/real_disk.h"
#include "migrate/board_place.h"
#include "migrate/unfinished_backup.h"
#include "records/causes.h"
#include "records/program_run.h"
#include "records/usage.h"
#include "sample/board_files_json.h"
#include "stage/board_files.h"
#include "stage/board_stage.h"

namespace {

// The exit statuses told at the end are those that RunXbdBoardFiles returns; a change to one needs
// the other.
constexpr std::string_view kUsage =
    "Usage: xbd-board-files [--json] DIR\n"
    "       xbd-board-files [--json] BEFORE AFTER\n"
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
    "Below the table: the board's stage (before 2.06, the 2.06 upgrade under way\n"
    "with RECAST2 next, 2.06 to 2.25, 2.26, or mixed when a run was cut short or\n"
    "steps failed, with the files left behind counted by kind), the data files\n"
    "by the version of their layout, and the programs left to run, in order,\n"
    "each with its reason.\n"
    "\n"
    "Beyond the layouts it reads what the programs leave: bytes 175 and 176 in\n"
    "the message texts (RECAST2 rewrites them), the repaired bytes of USERMEND\n"
    "and BRDMEND, the passwords (a hashed one is digits), each kept copy against\n"
    "the file written from it, and a USER.214 beside USER.XBD that holds its\n"
    "bytes (HASHUSER has run). What the files cannot tell, such as\n"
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
    "  --json  the table, the stage and the programs left to run as one JSON\n"
    "          object; of two boards, one object with \"before\" and \"after\"\n"
    "          (man xbd-board-files shows its keys)\n"
    "\n"
    "Exit status: 0 listed, each board at one stage; 1 a board is mixed or of\n"
    "unknown stage, or a directory is missing; 2 wrong command line.\n";

// Both flags are false, in keeping with the usage text, which says that the program changes
// nothing.
constexpr xbd::ProgramUsage kProgram = {"xbd-board-files", kUsage, /*writesConvertLog=*/false,
                                        /*rehearses=*/false};

// Under the table, on standard error: each drive without a mapping that
// the boards' names use, once, in the programs' words.
void TellUnmappedDrives(std::initializer_list<const xbd::stage::BoardFiles*> boards) {
  // Standard output is buffered apart from standard error; without the flush the lines below could
  // show up ahead of the table when both go to one terminal.
  std::cout << std::flush;
  // The letters told so far, across all the boards. When both boards of a comparison use an
  // unmapped D, only the name from the first board is shown.
  std::string told;
  for (const xbd::stage::BoardFiles* board : boards)
    for (const auto& [letter, name] : board->unmappedDrives)
      if (told.find(letter) == std::string::npos) {
        told += letter;
        std::cerr << xbd::UnmappedDriveLine("xbd-board-files", letter, name) << "\n";
      }
}

// Under the stage, on standard error: a backup of xbd-migrate in the
// default place that was never finished, or whose migration changed the
// board and neither finished nor was put back.
void TellUnfinishedBackups(xbd::BoardDisk& disk, const std::string& directory) {
  // Uses the drive mappings held by `disk`, so the caller must have set them before.
  const xbd::migrate::BoardPlace place = xbd::migrate::PlaceOfBoard(disk.host(), directory, disk.drives());
  for (const xbd::migrate::UnfinishedBackup& backup : xbd::migrate::FindUnfinishedBackups(disk, place)) {
    // Flushed only when there is a backup to tell of, so that the message comes after the stage
    // already printed.
    std::cout << std::flush;
    if (backup.kind == xbd::migrate::UnfinishedKind::RunUnfinished)
      std::cerr << "xbd-board-files: a migration of this board neither finished nor was put back: "
                   "xbd-migrate --restore "
                << backup.directory << " puts the board back as it was.\n";
    else
      std::cerr
          << "xbd-board-files: " << backup.directory
          << " is a backup of xbd-migrate that was never finished; the board was not changed after it.\n";
  }
}

}  // namespace

// Reads the command line, checks the directories, gathers the table and stage of each board, and
// only then prints. The status depends on the stages alone once the listing has begun: an unknown
// or mixed board is still shown in full before the 1 is returned.
int RunXbdBoardFiles(xbd::ProgramRun& run) {
  const int argc = run.argc();
  char** const argv = run.argv();
  // Must come before the loop, which knows only --json and would refuse --help and --version as
  // unknown options.
  xbd::AnswerHelpOrVersion(run.console(), argc, argv, kProgram);
  bool json = false;
  std::vector<std::string> directories;
  // Options and directories may come in any order: "before after --json" works as well as "--json
  // before after". A lone "-" is too short for the option test and counts as a directory name.
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (argument == "--json") {
      json = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      // A directory of such a name can be given as ./-name.
      std::cerr << "xbd-board-files: unknown option " << argument << "\nTry xbd-board-files --help.\n";
      return 2;
    } else {
      directories.emplace_back(argument);
    }
  }
  // Counts directories only, so --json by itself ends here with status 2.
  if (directories.size() != 1 && directories.size() != 2) {
    std::cerr << "xbd-board-files: one or two directories, please.\nTry xbd-board-files --help.\n";
    return 2;
  }
  xbd::RealDisk host(false);
  xbd::BoardDisk disk(host);
  // Set for TellUnfinishedBackups, which resolves the board's place with these mappings.
  // ListBoardFiles and GatherStageEvidence are given the directory's path and not this disk.
  disk.drives() = run.environment().drives;
  // Checks every directory before the first is read, so a missing second one gives status 1 and an
  // error line, with no half of a comparison on standard output.
  for (const std::string& directory : directories) {
    if (disk.host().Look(directory).kind != xbd::EntryKind::Directory) {
      std::cerr << "xbd-board-files: " << directory << " is not a directory\n";
      return 1;
    }
  }
  using namespace xbd::sample;
  using namespace xbd::stage;
  // The two vectors run in step with `directories`: index 0 is the only board or the one before,
  // index 1 the one after.
  std::vector<BoardFiles> boards;
  std::vector<StageReport> stages;
  for (const std::string& directory : directories) {
    // The table has to be stored first, because both the evidence and the judgement on the next
    // line read it through boards.back().
    boards.push_back(ListBoardFiles(directory));
    stages.push_back(JudgeStage(boards.back(), GatherStageEvidence(directory, boards.back())));
  }
  // Neither JSON form looks for unfinished backups; that is done only for the plain listing of a
  // single board.
  if (json && boards.size() == 1) {
    std::cout << BoardJson(directories[0], boards[0], stages[0]) << "\n";
    // Goes to standard error after the whole object, so standard output stays one JSON value that
    // a script can parse.
    TellUnmappedDrives({&boards[0]});
  } else if (json) {
    // BoardJson does not indent its first line, so the opening brace can follow the key directly;
    // the 2 shifts the remaining lines to fit inside the outer object.
    std::cout << "{\n  \"before\": " << BoardJson(directories[0], boards[0], stages[0], 2)
              << ",\n  \"after\": " << BoardJson(directories[1], boards[1], stages[1], 2) << "\n}\n";
    TellUnmappedDrives({&boards[0], &boards[1]});
  } else if (boards.size() == 1) {
    // Table, drives, stage and backups come out in this order, each helper flushing standard
    // output before it writes an error line. TellUnmappedDrives therefore has to stand between the
    // table and the stage.
    std::cout << FormatBoardFiles(boards[0]);
    TellUnmappedDrives({&boards[0]});
    std::cout << "\n" << FormatStage(stages[0]);
    TellUnfinishedBackups(disk, directories[0]);
  } else {
    std::cout << FormatBoardFilesChange(boards[0], boards[1]);
    TellUnmappedDrives({&boards[0], &boards[1]});
    // A comparison gives just the name of each stage, without the reasons and the programs left
    // that FormatStage is called for with one board.
    std::cout << "\nStage before: " << StageName(stages[0].stage)
              << "\nStage after: " << StageName(stages[1].stage) << "\n";
  }
  // A script that goes on only at a known stage sees a board cut short.
  for (const StageReport& stage : stages)
    if (!IsWholeStage(stage.stage)) return 1;
  // Reached only when every board passed IsWholeStage. With one whole and one unknown board the
  // loop returns 1, whichever comes first.
  return 0;
}

int main(int argc, char** argv) { return xbd::RunTool(argc, argv, RunXbdBoardFiles); }
