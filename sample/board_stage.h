// Where a board stands on its way from the layouts before 2.06 to those of
// 2.26, as far as its files tell, and the programs left to run, in order.
//
// Each data file's layout comes from the file table (its role, its size
// and the copy kept beside it). The layouts tell what RECAST1 and CONVERT
// have done; the contents of a few files tell the rest: RECAST2 leaves no
// byte 175 or 176 in the whole blocks of a message text, USERMEND and
// BRDMEND leave fixed values in the user and system records. Whether
// HASHUSER has run the files cannot always tell: a hashed password is 1 to
// 8 digits, and so may be one that a user chose.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/layout_catalog.h"
#include "sample/board_files.h"

namespace xbd::sample {

enum class Stage {
  Unknown,    // no BOARD.XBD of a known layout
  Pre206,     // BOARD.XBD and USER.XBD in the layouts before 2.06
  V206To225,  // the 2.06 upgrade done, CONVERT not begun
  V226,       // every data file converted
  Mixed,      // a run cut short (or failed steps): files of two stages
};

// What the contents of the files tell beyond their layouts.
struct StageEvidence {
  // USER.XBD, when it holds 2.06 to 2.25 records.
  std::uint64_t users = 0;
  std::uint64_t textPasswords = 0;  // a character other than a digit: not hashed
  std::uint64_t unmendedUsers = 0;  // UserExtraBytes not as USERMEND leaves them
  // BOARD.XBD, when it holds the 2.06 to 2.25 record: RepairByte 255 and
  // RepairFlag 1, as BRDMEND leaves them.
  bool boardMended = false;
  // The message text files whose whole blocks still hold a byte 175 or
  // 176, which RECAST2 rewrites; by path below the main directory. Read
  // only when BOARD.XBD holds the 2.06 to 2.25 record: before RECAST1 and
  // after CONVERT the texts tell nothing of the stage.
  std::vector<std::string> unrecastTexts;
};

struct ProgramLeft {
  std::string program;  // "RECAST1", ...
  std::string reason;
};

struct StageReport {
  Stage stage = Stage::Unknown;
  std::vector<std::string> why;  // for a mixed or unknown stage, or a file left over
  // The data files (not the kept copies) by the era of their layout.
  std::map<LayoutEra, std::vector<std::string>> files;
  std::vector<ProgramLeft> left;     // in the order they run
  std::vector<std::string> untold;   // what the files cannot tell
};

// A copy that a program kept of a data file (".225", ".OLD").
bool IsKeptCopy(const BoardFile& file);
// The file of the main directory of this name ("USER.XBD"), in any case.
bool IsMainDataFile(const BoardFile& file, std::string_view name);

// Reads the user file, the system record and the message texts that the
// table names, below `directory`, the table's main directory.
StageEvidence GatherStageEvidence(const std::string& directory, const BoardFiles& board);

StageReport JudgeStage(const BoardFiles& board, const StageEvidence& evidence);

// "before 2.06", "2.06 to 2.25", "2.26", "mixed (an interrupted run)".
const char* StageName(Stage stage);

// The lines that follow the file table.
std::string FormatStage(const StageReport& report);

}  // namespace xbd::sample
