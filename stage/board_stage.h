// Where a board stands on its way from the layouts before 2.06 to those of
// 2.26, as far as its files tell, and the programs left to run, in order.
//
// Each data file's layout comes from the file table (its role, its size
// and the copy kept beside it). The layouts tell what RECAST1 and CONVERT
// have done; the contents of a few files tell the rest: RECAST2 leaves no
// byte 175 or 176 in the whole blocks of a message text, USERMEND and
// BRDMEND leave fixed values in the user and system records. Whether
// HASHUSER has run the files cannot always tell: a hashed password is 1 to
// 8 digits, and so may be one that a user chose; the copy USER.214 that
// HASHUSER's completion screen has the operator make tells it when it
// still holds the bytes of USER.XBD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/layout_catalog.h"
#include "stage/board_file_kinds.h"
#include "stage/board_files.h"

namespace xbd::stage {

enum class Stage {
  Unknown,      // no BOARD.XBD of a known layout
  Pre206,       // BOARD.XBD and USER.XBD in the layouts before 2.06
  Recast2Next,  // RECAST1 done, message texts that RECAST2 has not (all) done
  V206To225,    // the 2.06 upgrade done, CONVERT not begun
  V226,         // every data file converted
  Mixed,        // a run cut short (or failed steps): files of two stages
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
  // USER.214 lies beside USER.XBD and holds the same bytes.
  bool userCopyMatches = false;
};

struct ProgramLeft {
  std::string program;  // "RECAST1", ...
  std::string reason;
};

// Files of one kind in one era, counted: "248 message text files still in
// the layout before 2.06".
struct FilesOfKind {
  FileKind kind;
  LayoutEra era;
  std::vector<std::string> paths;  // in the table's order
};

// A sentence of the report, with what it names below it.
struct StageNote {
  std::string text;
  std::vector<std::string> details{};  // a line for each file concerned
  std::vector<FilesOfKind> counted{};  // the files it speaks of, by kind
};

struct StageReport {
  Stage stage = Stage::Unknown;
  std::vector<StageNote> why;  // for a mixed or unknown stage, or a file left over
  // The data files (not the kept copies) by the era of their layout.
  std::map<LayoutEra, std::vector<std::string>> files;
  std::vector<ProgramLeft> left;    // in the order they run
  std::vector<std::string> untold;  // what the files cannot tell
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
// A short name that stays the same for scripts: "pre-2.06", "mixed".
const char* StageCode(Stage stage);
// One stage that the programs left to run carry on from; not a mixed or
// unknown one.
bool IsWholeStage(Stage stage);

// "248 message text files still in the layout before 2.06: A.MSG, B.MSG,
// C.MSG, D.MSG, E.MSG and 243 more." (the first few named)
std::string CountedText(const FilesOfKind& files);

// "Left to run, in order:" and a line for each program with its reason,
// wrapped at 79 columns.
std::string FormatLeftInOrder(const std::vector<ProgramLeft>& left);

// `first`, then the words of `text`, in lines of at most 79 characters
// whose continuations begin with `indent` blanks.
std::string WrappedLine(const std::string& first, const std::string& text, std::size_t indent);

// The lines that follow the file table.
std::string FormatStage(const StageReport& report);

}  // namespace xbd::stage
