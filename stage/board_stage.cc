#include "stage/board_stage.h"

#include <algorithm>
#include <optional>

#include "records/dos_path.h"

namespace xbd::stage {
namespace {

void Add(StageReport& report, const char* program, std::string reason) {
  report.left.push_back({program, std::move(reason)});
}

std::string Count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// HASHUSER, USERMEND and BRDMEND, after RECAST1 has run in this same plan.
void AddPatchesAfterRecast1(StageReport& report) {
  Add(report, "HASHUSER", "boards before 2.14 store the passwords as text");
  Add(report, "USERMEND", "RECAST1 writes the user records without its repair");
  Add(report, "BRDMEND", "RECAST1 writes the system record without its repair");
}

// HASHUSER, USERMEND and BRDMEND on a board in the 2.06 to 2.25 layouts.
// The repairs belong to the way to 2.26 (CONVERT carries what they set
// into the 2.26 records, after which they cannot run), but each sets a
// fixed state that a second run leaves as it is, so one whose state the
// files already hold is done.
void AddPatches(StageReport& report, const StageEvidence& evidence) {
  if (evidence.textPasswords == 0 && evidence.userCopyMatches) {
    // Where a password still holds text, that tells more than a copy that
    // may have been made at any time.
    report.why.push_back(
        {"USER.214 beside USER.XBD holds the same bytes: HASHUSER has run, and the copy that its "
         "completion screen asks for was made."});
  } else if (evidence.users == 0) {
    Add(report, "HASHUSER", "unless the board has run 2.14 or later: USER.XBD holds no user to tell");
    report.untold.push_back(
        "Whether HASHUSER has run: USER.XBD holds no user record in the 2.06 to 2.25 layout.");
  } else if (evidence.textPasswords == 0) {
    Add(report, "HASHUSER", "unless the board has run 2.14 or later, which cannot be told (see below)");
    report.untold.push_back(
        "Whether HASHUSER has run: every stored password is empty or digits, as a hashed one is, and as one "
        "that a user chose may be. Compare a password you know with what xbd-hashuser --hash gives for it.");
  } else {
    std::string reason = std::to_string(evidence.textPasswords) + " of " + std::to_string(evidence.users) +
                         " stored passwords hold characters other than digits: not hashed";
    if (evidence.textPasswords < evidence.users)
      reason += " (after a run cut short, restore USER.XBD first: a second run hashes the hashed ones again)";
    Add(report, "HASHUSER", reason);
  }
  if (evidence.unmendedUsers != 0)
    Add(report, "USERMEND",
        std::to_string(evidence.unmendedUsers) + " of " +
            Count(evidence.users, "user record", "user records") + " without its repair");
  if (!evidence.boardMended) Add(report, "BRDMEND", "BOARD.XBD without its repair");
}

void AddConvert(StageReport& report) { Add(report, "CONVERT", "converts every data file to 2.26"); }

void PlanFromPre206(StageReport& report, const char* recast1Reason) {
  Add(report, "RECAST1", recast1Reason);
  Add(report, "RECAST2", "rewrites the message texts of the areas, after RECAST1");
  AddPatchesAfterRecast1(report);
  AddConvert(report);
}

// Where the extension of a path's last name begins (at its dot); npos
// for a name without one.
std::size_t ExtensionAt(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  return slash != std::string::npos && dot != std::string::npos && dot < slash ? std::string::npos : dot;
}

// The directory and extension of a path: "MSG/*.HDR".
std::string Family(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = ExtensionAt(path);
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return directory + "*" + (dot == std::string::npos ? "" : DosUpper(path.substr(dot)));
}

// How many files of a kind a line names before it counts the rest.
constexpr std::size_t kNamedFiles = 5;

// The files of one era, those of a directory and extension that are all
// in it shown together ("MSG/*.HDR (4)"), so that a large board's list
// stays short and what a run left unconverted stands out: named one by
// one while they are few, counted ("MSG/*.HDR (248 of 250)") when more,
// since the lines above the list name the first of them.
std::vector<std::string> Grouped(const std::vector<std::string>& paths,
                                 const std::map<std::string, std::size_t>& familySizes) {
  std::map<std::string, std::size_t> here;
  for (const std::string& path : paths) ++here[Family(path)];
  std::vector<std::string> out;
  std::map<std::string, bool> shown;
  for (const std::string& path : paths) {
    const std::string family = Family(path);
    const std::size_t n = here[family];
    const std::size_t all = familySizes.at(family);
    const bool inDirectory = family.find('/') != std::string::npos;
    if (inDirectory && ((n >= 3 && n == all) || n > kNamedFiles)) {
      if (!shown[family])
        out.push_back(family + " (" + std::to_string(n) + (n == all ? "" : " of " + std::to_string(all)) +
                      ")");
      shown[family] = true;
    } else {
      out.push_back(path);
    }
  }
  return out;
}

// The data files that CONVERT has not converted, by kind in the order of
// its steps: where a run stopped, the kinds after it are left whole.
std::vector<FilesOfKind> NotConverted(const std::vector<const BoardFile*>& current) {
  std::map<std::pair<int, LayoutEra>, FilesOfKind> byKind;
  for (const BoardFile* f : current) {
    const LayoutEra era = EraOf(*FindLayout(f->layout));
    const std::optional<FileKind> kind = KindOfLayout(f->layout);
    if (era == LayoutEra::V226 || !kind) continue;
    byKind.try_emplace({kind->order, era}, FilesOfKind{*kind, era, {}})
        .first->second.paths.push_back(f->path);
  }
  std::vector<FilesOfKind> out;
  for (auto& [key, files] : byKind) out.push_back(std::move(files));
  return out;
}

// "the layout before 2.06", "the 2.06 to 2.25 layout".
std::string LayoutPhrase(LayoutEra era) {
  if (era == LayoutEra::Pre206) return "the layout before 2.06";
  return std::string("the ") + LayoutEraName(era) + " layout";
}

// The words of a text.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Names joined by ", ".
std::vector<std::string> Listed(std::vector<std::string> names) {
  for (std::size_t k = 0; k + 1 < names.size(); ++k) names[k] += ",";
  return names;
}

// `first`, then the words one blank apart, in lines of at most 79
// characters whose continuations begin with `indent` blanks.
std::string Wrapped(const std::string& first, const std::vector<std::string>& words, std::size_t indent) {
  std::string out = first;
  std::size_t column = first.size();
  bool lineEmpty = true;  // no word on this line yet
  for (const std::string& word : words) {
    if (!lineEmpty && column + 1 + word.size() > 79) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
  return out + "\n";
}

std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// What the copies kept beside the data files tell: a program that keeps a
// file's old records under another name and writes it anew, cut short,
// leaves the new file missing or with fewer records than the kept copy.
struct CutShort {
  std::vector<std::string> byRecast1;  // beside a ".OLD" copy
  std::vector<std::string> byConvert;  // beside a ".225" copy
};

// A path without its extension, in upper case: "MSG/GENERAL".
std::string Base(const std::string& path) { return DosUpper(path.substr(0, ExtensionAt(path))); }

CutShort FindCutShort(const std::vector<const BoardFile*>& current,
                      const std::vector<const BoardFile*>& kept) {
  CutShort cut;
  for (const BoardFile* copy : kept) {
    const bool old = DosUpper(copy->path).ends_with(".OLD");
    std::vector<std::string>& into = old ? cut.byRecast1 : cut.byConvert;
    // CONVERT writes the message areas anew in the message directory and
    // then moves them into the main one.
    const std::string base = Base(copy->path);
    const bool areas = base == "MSG" || base.ends_with("/MSG");
    const BoardFile* file = nullptr;
    for (const BoardFile* f : current)
      if (Base(f->path) == base || (areas && Base(f->path) == "MSG")) file = f;
    if (file == nullptr) {
      into.push_back(copy->path + " is there; the file written from it is missing or holds no whole record");
    } else if (file->records < copy->records &&
               EraOf(*FindLayout(file->layout)) > EraOf(*FindLayout(copy->layout))) {
      into.push_back(file->path + " holds " + std::to_string(file->records) + " records, " + copy->path +
                     " " + std::to_string(copy->records) + " (fewer, unless records were removed since)");
    }
  }
  return cut;
}

// The words of CountedText; a file's name stays one word whatever it holds.
std::vector<std::string> CountedWords(const FilesOfKind& files) {
  const std::size_t n = files.paths.size();
  const std::size_t named = std::min(n, kNamedFiles);
  std::vector<std::string> words =
      Words(Count(n, files.kind.one, files.kind.many) + " still in " + LayoutPhrase(files.era) + ":");
  const std::vector<std::string> names =
      Listed({files.paths.begin(), files.paths.begin() + static_cast<std::ptrdiff_t>(named)});
  words.insert(words.end(), names.begin(), names.end());
  if (named < n) words.insert(words.end(), {"and", std::to_string(n - named), "more"});
  words.back() += ".";
  return words;
}

// The data files of a board apart from the copies kept beside them, and
// what their layouts tell.
struct DataFiles {
  std::vector<const BoardFile*> current;
  std::vector<const BoardFile*> kept;
  std::optional<LayoutEra> boardEra;
  std::optional<LayoutEra> userEra;
  bool anyConverted = false;
  bool anyUnconverted = false;
};

// Sorts the files of the table, and lists the data files by era in the
// report as it goes.
DataFiles SortDataFiles(const BoardFiles& board, StageReport& report) {
  DataFiles files;
  for (const BoardFile& f : board.files) {
    const Layout* layout = FindLayout(f.layout);
    if (layout == nullptr || EraOf(*layout) == LayoutEra::Any)
      continue;  // the user-name index: every version's
    if (IsKeptCopy(f)) {
      files.kept.push_back(&f);
      continue;
    }
    files.current.push_back(&f);
    const LayoutEra era = EraOf(*layout);
    report.files[era].push_back(f.path);
    if (IsMainDataFile(f, "BOARD.XBD")) files.boardEra = era;
    if (IsMainDataFile(f, "USER.XBD")) files.userEra = era;
    (era == LayoutEra::V226 ? files.anyConverted : files.anyUnconverted) = true;
  }
  return files;
}

// A sentence of a mixed stage, which it makes the report's stage.
void TellMixed(StageReport& report, std::string what, std::vector<std::string> files,
               std::vector<FilesOfKind> counted = {}) {
  report.stage = Stage::Mixed;
  report.why.push_back({std::move(what), std::move(files), std::move(counted)});
}

// CONVERT has begun: done when every data file is converted and no kept
// copy tells of a file cut short.
void JudgeConvertBegun(StageReport& report, const DataFiles& files, const CutShort& cut) {
  if (!files.anyUnconverted && files.boardEra && cut.byConvert.empty()) {
    report.stage = Stage::V226;
    return;
  }
  if (files.anyConverted && files.anyUnconverted)
    TellMixed(report,
              "CONVERT has converted some data files and not others: a run cut short, or steps that failed "
              "(CONVERT.LOG tells which).",
              {}, NotConverted(files.current));
  if (!cut.byConvert.empty() || !files.boardEra)
    TellMixed(report, "CONVERT was cut short in a file, or a step failed:",
              cut.byConvert.empty() ? std::vector<std::string>{"BOARD.XBD is missing or part written"}
                                    : cut.byConvert);
  Add(report, "CONVERT",
      "once the 2.25 data files are restored from the backup: a run starts again from the first file, and "
      "one "
      "on a converted BOARD.XBD is refused");
}

// BOARD.XBD and USER.XBD in two layouts, or a file shorter than the copy
// RECAST1 kept of it.
void JudgeRecast1CutShort(StageReport& report, const DataFiles& files, const CutShort& cut) {
  if (*files.boardEra != files.userEra.value_or(*files.boardEra))
    TellMixed(report,
              std::string("RECAST1 was cut short: BOARD.XBD is in the ") + LayoutEraName(*files.boardEra) +
                  " layout, USER.XBD in the " + LayoutEraName(*files.userEra) + " one.",
              {});
  if (!cut.byRecast1.empty()) TellMixed(report, "RECAST1 was cut short:", cut.byRecast1);
  PlanFromPre206(
      report,
      "once BOARD.XBD and USER.XBD are restored from the backup: it refuses a BOARD.XBD in the 2.06 "
      "layout");
}

// RECAST2 leaves no mark but the bytes it rewrites, and a second run
// leaves a block it has done as it is: whether it has not run or was cut
// short, it is next, and the board is at one stage.
void JudgeRecast1Done(StageReport& report, const StageEvidence& evidence) {
  const bool textsLeft = !evidence.unrecastTexts.empty();
  report.stage = textsLeft ? Stage::Recast2Next : Stage::V206To225;
  if (textsLeft) {
    report.why.push_back(
        {"RECAST1 has run, RECAST2 not to its end: message texts still hold bytes 175 or 176, "
         "the line and message ends of the texts before 2.06.",
         {},
         {{*KindOfLayout(kMessageTextLayout), LayoutEra::Pre206, evidence.unrecastTexts}}});
    Add(report, "RECAST2", "rewrites those bytes; a block it has done it leaves as it is");
  }
  AddPatches(report, evidence);
  AddConvert(report);
}

}  // namespace

bool IsKeptCopy(const BoardFile& file) {
  const std::string upper = DosUpper(file.path);
  return upper.ends_with(".225") || upper.ends_with(".OLD");
}

bool IsMainDataFile(const BoardFile& file, std::string_view name) { return DosUpper(file.path) == name; }

const char* StageName(Stage stage) {
  switch (stage) {
    case Stage::Pre206:
      return "before 2.06";
    case Stage::Recast2Next:
      return "2.06 upgrade under way: RECAST2 is next";
    case Stage::V206To225:
      return "2.06 to 2.25";
    case Stage::V226:
      return "2.26";
    case Stage::Mixed:
      return "mixed (an interrupted run)";
    case Stage::Unknown:
      break;
  }
  return "unknown";
}

const char* StageCode(Stage stage) {
  switch (stage) {
    case Stage::Pre206:
      return "pre-2.06";
    case Stage::Recast2Next:
      return "recast2-next";
    case Stage::V206To225:
      return "2.06-to-2.25";
    case Stage::V226:
      return "2.26";
    case Stage::Mixed:
      return "mixed";
    case Stage::Unknown:
      break;
  }
  return "unknown";
}

bool IsWholeStage(Stage stage) { return stage != Stage::Mixed && stage != Stage::Unknown; }

std::string CountedText(const FilesOfKind& files) {
  std::string out;
  for (const std::string& word : CountedWords(files)) out += (out.empty() ? "" : " ") + word;
  return out;
}

StageReport JudgeStage(const BoardFiles& board, const StageEvidence& evidence) {
  StageReport report;
  const DataFiles files = SortDataFiles(board, report);
  const CutShort cut = FindCutShort(files.current, files.kept);
  const bool keptSystemRecord = std::any_of(files.kept.begin(), files.kept.end(), [](const BoardFile* f) {
    return IsMainDataFile(*f, "BOARD.225");
  });
  // A BOARD.225 beside a whole BOARD.XBD of an older layout, with nothing
  // converted, is left from an earlier run (a board restored without it):
  // CONVERT has not begun on this board.
  const bool leftOverSystemRecord = keptSystemRecord && files.boardEra && !files.anyConverted;
  if (leftOverSystemRecord)
    report.why.push_back(
        {"BOARD.225 is left from an earlier run: CONVERT removes it when it holds the bytes of BOARD.XBD, "
         "and "
         "otherwise keeps it and fails its first step."});
  if (!files.boardEra && !keptSystemRecord) {
    report.why.push_back({"BOARD.XBD is missing or holds no whole record of a known layout."});
  } else if (files.anyConverted || (keptSystemRecord && !leftOverSystemRecord)) {
    JudgeConvertBegun(report, files, cut);
  } else if (*files.boardEra != files.userEra.value_or(*files.boardEra) || !cut.byRecast1.empty()) {
    JudgeRecast1CutShort(report, files, cut);
  } else if (*files.boardEra == LayoutEra::Pre206) {
    report.stage = Stage::Pre206;
    PlanFromPre206(report, "lifts BOARD.XBD and USER.XBD to the 2.06 layouts");
  } else {
    JudgeRecast1Done(report, evidence);
  }
  return report;
}

std::string FormatLeftInOrder(const std::vector<ProgramLeft>& left) {
  std::string out = "Left to run, in order:\n";
  for (const ProgramLeft& p : left)
    out += Wrapped(std::string("  ").append(Pad(p.program, 10)), Words(p.reason), 12);
  return out;
}

std::string WrappedLine(const std::string& first, const std::string& text, std::size_t indent) {
  return Wrapped(first, Words(text), indent);
}

std::string FormatStage(const StageReport& report) {
  std::string out = std::string("Stage: ") + StageName(report.stage) + "\n";
  for (const StageNote& note : report.why) {
    out += Wrapped("  ", Words(note.text), 2);
    for (const std::string& line : note.details) out += Wrapped("    ", Words(line + "."), 6);
    for (const FilesOfKind& files : note.counted) out += Wrapped("    ", CountedWords(files), 6);
  }
  if (!report.files.empty()) {
    std::map<std::string, std::size_t> familySizes;
    for (const auto& [era, paths] : report.files)
      for (const std::string& path : paths) ++familySizes[Family(path)];
    out += "Data files by layout:\n";
    for (const auto& [era, paths] : report.files)
      out +=
          Wrapped(Pad(std::string("  ") + LayoutEraName(era), 15), Listed(Grouped(paths, familySizes)), 15);
  }
  if (report.stage == Stage::Unknown) {
    out += "Left to run: not told without BOARD.XBD\n";
  } else if (report.left.empty()) {
    out += "Left to run: nothing\n";
  } else {
    out += FormatLeftInOrder(report.left);
  }
  if (!report.untold.empty()) {
    out += "Not told by the files:\n";
    for (const std::string& line : report.untold) out += Wrapped("  ", Words(line), 2);
  }
  return out;
}

}  // namespace xbd::stage
