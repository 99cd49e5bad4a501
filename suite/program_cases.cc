#include "suite/program_cases.h"

#include <string_view>

namespace xbd::testing {
namespace {

// The sample board's message area file, in its message directory.
constexpr char kSampleMessageAreas[] = "MSG/MSG.XBD";

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Board-relative paths use "/"; the programs match names without regard
// to case, so every test below looks at the folded name.
std::string NameOf(const std::string& path) { return FoldedName(path).substr(DirectoryOf(path).size()); }

std::string ExtensionOf(const std::string& path) {
  std::string name = NameOf(path);
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string WithExtension(const std::string& path, const std::string& extension) {
  std::string name = NameOf(path);
  std::size_t dot = name.find_last_of('.');
  return DirectoryOf(path) + name.substr(0, dot) + "." + extension;
}

bool InMainDirectory(const std::string& path) { return DirectoryOf(path).empty(); }

bool IsMain(const std::string& path, std::string_view name) {
  return InMainDirectory(path) && NameOf(path) == name;
}

// Byte `offset` lies inside a whole record of `recordSize` bytes, at a
// record offset from `first` to `last`.
bool InRecordField(std::size_t offset, std::size_t size, std::size_t recordSize, std::size_t first,
                   std::size_t last) {
  if (offset >= size / recordSize * recordSize) return false;
  std::size_t within = offset % recordSize;
  return within >= first && within <= last;
}

bool IsProgramFile(const std::string& path) {
  std::string extension = ExtensionOf(path);
  return extension == "EXE" || extension == "OVR" || extension == "BAT" || extension == "COM";
}

// RECAST1 keeps the old system record and user file as BOARD.OLD and USER.OLD.
std::vector<std::string> Recast1KeptAs(const std::string& path) {
  if (IsMain(path, "BOARD.XBD")) return {"BOARD.OLD"};
  if (IsMain(path, "USER.XBD")) return {"USER.OLD"};
  return {};
}

bool Recast1Reads(const std::string& path) { return IsMain(path, "BOARD.XBD") || IsMain(path, "USER.XBD"); }

// RECAST2 rewrites 175 as 13 and 176 as 255 in the whole blocks of every
// message text file.
bool Recast2Rewrites(const std::string& path, std::size_t offset, std::size_t size, std::uint8_t before,
                     std::uint8_t after) {
  if (ExtensionOf(path) != "MSG" || !InRecordField(offset, size, 128, 0, 127)) return false;
  return (before == 175 && after == 13) || (before == 176 && after == 255);
}

bool Recast2Reads(const std::string& path) {
  return IsMain(path, "BOARD.XBD") || NameOf(path) == "MSG.XBD" || ExtensionOf(path) == "MSG";
}

// HASHUSER replaces UserPassword (bytes 34..42) of every user.
bool HashuserRewrites(const std::string& path, std::size_t offset, std::size_t size, std::uint8_t,
                      std::uint8_t) {
  return IsMain(path, "USER.XBD") && InRecordField(offset, size, 936, 34, 42);
}

bool ReadsUsers(const std::string& path) { return IsMain(path, "USER.XBD"); }

// USERMEND sets UserExtraBytes (926..935) to 1, 2 or 3, then eight zeros.
bool UsermendRewrites(const std::string& path, std::size_t offset, std::size_t size, std::uint8_t,
                      std::uint8_t after) {
  if (!IsMain(path, "USER.XBD") || !InRecordField(offset, size, 936, 926, 935)) return false;
  switch (offset % 936) {
    case 926:
      return after == 1;
    case 927:
      return after == 2 || after == 3;
    default:
      return after == 0;
  }
}

// BRDMEND sets RepairByte (496) to 255 and RepairFlag (497) to 1 in record 0.
bool BrdmendRewrites(const std::string& path, std::size_t offset, std::size_t size, std::uint8_t,
                     std::uint8_t after) {
  if (!IsMain(path, "BOARD.XBD") || size < 1062) return false;
  return (offset == 496 && after == 255) || (offset == 497 && after == 1);
}

bool ReadsBoard(const std::string& path) { return IsMain(path, "BOARD.XBD"); }

// CONVERT keeps every old data file under the extension 225 and renames
// the board's program files, XBD.EXE and XBD.OVR to names of their own.
// It moves the message directory's MSG.XBD into the main directory even
// when that file could not be converted.
std::vector<std::string> ConvertKeptAs(const std::string& path) {
  std::vector<std::string> names = {WithExtension(path, "225")};
  if (IsMain(path, "XBD.EXE")) names.push_back("XBDEXE.225");
  if (IsMain(path, "XBD.OVR")) names.push_back("XBDOVR.225");
  if (FoldedName(path) == kSampleMessageAreas) names.push_back("MSG.XBD");
  return names;
}

// CONVERT.LOG drops a message that cannot be appended, and the renames of
// the program files after a run without errors are not checked.
bool ConvertMayDifferWhenQuiet(const std::string& path) {
  if (IsMain(path, "CONVERT.LOG")) return true;
  return InMainDirectory(path) && NameOf(path).starts_with("XBD") &&
         (IsProgramFile(path) || ExtensionOf(path) == "225");
}

bool ConvertReads(const std::string& path) { return !IsProgramFile(path); }

// CONVERT deletes what an earlier run left as XBD*.225 in the main
// directory before it renames the program files there.
bool ConvertDeletes(const std::string& path) {
  return InMainDirectory(path) && NameOf(path).starts_with("XBD") && ExtensionOf(path) == "225";
}

}  // namespace

const std::vector<ProgramCase>& AllPrograms() {
  static const std::vector<ProgramCase> programs = {
      {.name = "recast1",
       .program = "xbd-recast1",
       .args = {"/Y"},
       .board = BoardKind::Pre206,
       .reads = Recast1Reads,
       .keptAs = Recast1KeptAs,
       .stopMessages = {"Program must be run from Main XBD Directory!",
                        "USER.XBD could not be opened; the users were not converted.",
                        "BOARD.XBD is already in the 2.06 layout"}},
      {.name = "recast2",
       .program = "xbd-recast2",
       .args = {"/M"},
       .board = BoardKind::Recast1Done,
       .reads = Recast2Reads,
       .mayRewrite = Recast2Rewrites,
       .stopMessages = {"Must be run from Main XBD Directory!", "Cannot find "},
       .passesOverMissingFiles = true},
      {.name = "hashuser",
       .program = "xbd-hashuser",
       .input = "y\n",
       // Its passwords are still plain: the 2.25 sample holds hashed ones,
       // on which HASHUSER first asks whether to hash them again.
       .board = BoardKind::Recast1Done,
       .reads = ReadsUsers,
       .mayRewrite = HashuserRewrites,
       .stopMessages = {"Format HASHUSER", "Cannot open userfile!", "Upgrade not complete!",
                        "Nothing was changed."}},
      {.name = "usermend",
       .program = "xbd-usermend",
       .board = BoardKind::V225,
       .reads = ReadsUsers,
       .mayRewrite = UsermendRewrites,
       .stopMessages = {"USER.XBD not found!", "Nothing was changed."}},
      {.name = "brdmend",
       .program = "xbd-brdmend",
       .board = BoardKind::V225,
       .reads = ReadsBoard,
       .mayRewrite = BrdmendRewrites,
       .stopMessages = {"Abort!  Cannot find BOARD.XBD"}},
      {.name = "convert",
       .program = "xbd-convert",
       .input = "n\n\n\n",
       .board = BoardKind::V225,
       .reads = ConvertReads,
       .keptAs = ConvertKeptAs,
       .mayDelete = ConvertDeletes,
       .stopMessages = {"This program must be run from the main XBD directory!",
                        "Errors have occurred in the conversion and are recorded in CONVERT.LOG.",
                        "The data files of this board are already converted to version 2.26!"},
       .mayDifferWhenQuiet = ConvertMayDifferWhenQuiet,
       .movedFrom = kSampleMessageAreas,
       .movedTo = "MSG.XBD"},
  };
  return programs;
}

void PrintTo(const ProgramCase& program, std::ostream* out) {
  *out << program.program;
  for (const std::string& arg : program.args) *out << ' ' << arg;
}

RunOptions OptionsFor(const ProgramCase& program) {
  RunOptions options;
  options.args = program.args;
  options.input = program.input;
  options.env = {{"XBD_DRIVE_C", ""}};
  options.timeoutSeconds = 30;
  return options;
}

namespace {

bool Preserved(const ProgramCase& program, const std::string& path, const Bytes& before, const Bytes& now) {
  if (now.size() != before.size()) return false;
  for (std::size_t k = 0; k < before.size(); ++k)
    if (now[k] != before[k] &&
        !(program.mayRewrite && program.mayRewrite(path, k, before.size(), before[k], now[k])))
      return false;
  return true;
}

}  // namespace

std::string LostBytes(const ProgramCase& program, const BoardTree& original, const BoardTree& after) {
  for (const auto& [path, bytes] : original) {
    if (program.mayDelete && program.mayDelete(path)) continue;
    std::vector<std::string> names = {path};
    if (program.keptAs)
      for (const std::string& other : program.keptAs(path)) names.push_back(other);
    bool kept = false;
    for (const std::string& name : names) {
      const Bytes* now = FindFolded(after, name);
      if (now && Preserved(program, path, bytes, *now)) kept = true;
    }
    if (!kept) return "the bytes of " + path + " are lost";
  }
  return "";
}

}  // namespace xbd::testing
