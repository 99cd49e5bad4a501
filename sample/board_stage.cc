#include "sample/board_stage.h"

#include <algorithm>
#include <optional>

#include "records/dos_path.h"

namespace xbd::sample {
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
  if (evidence.users == 0) {
    Add(report, "HASHUSER", "unless the board has run 2.14 or later: USER.XBD holds no user to tell");
    report.untold.push_back("Whether HASHUSER has run: USER.XBD holds no user record in the 2.06 to 2.25 layout.");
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
        std::to_string(evidence.unmendedUsers) + " of " + Count(evidence.users, "user record", "user records") +
            " without its repair");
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

// The files of one era, those of a directory and extension that are all
// in it shown together ("MSG/*.HDR (4)"), so that a large board's list
// stays short and what a run left unconverted stands out.
std::vector<std::string> Grouped(const std::vector<std::string>& paths,
                                 const std::map<std::string, std::size_t>& familySizes) {
  std::map<std::string, std::size_t> here;
  for (const std::string& path : paths) ++here[Family(path)];
  std::vector<std::string> out;
  std::map<std::string, bool> shown;
  for (const std::string& path : paths) {
    const std::string family = Family(path);
    const std::size_t n = here[family];
    if (n >= 3 && n == familySizes.at(family) && family.find('/') != std::string::npos) {
      if (!shown[family]) out.push_back(family + " (" + std::to_string(n) + ")");
      shown[family] = true;
    } else {
      out.push_back(path);
    }
  }
  return out;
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

CutShort FindCutShort(const std::vector<const BoardFile*>& current, const std::vector<const BoardFile*>& kept) {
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
    } else if (file->records < copy->records && EraOf(*FindLayout(file->layout)) > EraOf(*FindLayout(copy->layout))) {
      into.push_back(file->path + " holds " + std::to_string(file->records) + " records, " + copy->path + " " +
                     std::to_string(copy->records) + " (fewer, unless records were removed since)");
    }
  }
  return cut;
}

}  // namespace

bool IsKeptCopy(const BoardFile& file) {
  const std::string upper = DosUpper(file.path);
  return upper.ends_with(".225") || upper.ends_with(".OLD");
}

bool IsMainDataFile(const BoardFile& file, std::string_view name) { return DosUpper(file.path) == name; }

const char* StageName(Stage stage) {
  switch (stage) {
    case Stage::Pre206: return "before 2.06";
    case Stage::V206To225: return "2.06 to 2.25";
    case Stage::V226: return "2.26";
    case Stage::Mixed: return "mixed (an interrupted run)";
    case Stage::Unknown: break;
  }
  return "unknown";
}

StageReport JudgeStage(const BoardFiles& board, const StageEvidence& evidence) {
  StageReport report;
  std::optional<LayoutEra> boardEra;
  std::optional<LayoutEra> userEra;
  bool anyConverted = false;
  bool anyUnconverted = false;
  std::vector<const BoardFile*> current;
  std::vector<const BoardFile*> kept;
  for (const BoardFile& f : board.files) {
    const Layout* layout = FindLayout(f.layout);
    if (layout == nullptr || EraOf(*layout) == LayoutEra::Any) continue;  // the user-name index: every version's
    if (IsKeptCopy(f)) {
      kept.push_back(&f);
      continue;
    }
    current.push_back(&f);
    const LayoutEra era = EraOf(*layout);
    report.files[era].push_back(f.path);
    if (IsMainDataFile(f, "BOARD.XBD")) boardEra = era;
    if (IsMainDataFile(f, "USER.XBD")) userEra = era;
    (era == LayoutEra::V226 ? anyConverted : anyUnconverted) = true;
  }
  const CutShort cut = FindCutShort(current, kept);
  const bool keptSystemRecord = std::any_of(kept.begin(), kept.end(), [](const BoardFile* f) {
    return IsMainDataFile(*f, "BOARD.225");
  });
  auto tell = [&](const char* what, const std::vector<std::string>& files) {
    report.stage = Stage::Mixed;
    report.why.push_back(what);
    for (const std::string& line : files) report.why.push_back(Wrapped("    ", Words(line + "."), 6));
  };

  const char* restoreAndConvert =
      "once the 2.25 data files are restored from the backup: a run starts again from the first file, and one "
      "on a converted BOARD.XBD is refused";
  const char* restoreAndRecast1 =
      "once BOARD.XBD and USER.XBD are restored from the backup: it refuses a BOARD.XBD in the 2.06 layout";
  // A BOARD.225 beside a whole BOARD.XBD of an older layout, with nothing
  // converted, is left from an earlier run (a board restored without it):
  // CONVERT has not begun on this board.
  const bool leftOverSystemRecord = keptSystemRecord && boardEra && !anyConverted;
  if (leftOverSystemRecord)
    report.why.push_back(
        "BOARD.225 is left from an earlier run: CONVERT removes it when it holds the bytes of BOARD.XBD, and "
        "otherwise keeps it and fails its first step.");
  if (!boardEra && !keptSystemRecord) {
    report.why.push_back("BOARD.XBD is missing or holds no whole record of a known layout.");
  } else if (anyConverted || (keptSystemRecord && !leftOverSystemRecord)) {
    if (anyUnconverted || !boardEra || !cut.byConvert.empty()) {
      if (anyConverted && anyUnconverted)
        tell("CONVERT has converted some data files and not others: a run cut short, or steps that failed "
             "(CONVERT.LOG tells which).",
             {});
      if (!cut.byConvert.empty() || !boardEra)
        tell("CONVERT was cut short in a file, or a step failed:",
             cut.byConvert.empty() ? std::vector<std::string>{"BOARD.XBD is missing or part written"} : cut.byConvert);
      Add(report, "CONVERT", restoreAndConvert);
    } else {
      report.stage = Stage::V226;
    }
  } else if (*boardEra != userEra.value_or(*boardEra) || !cut.byRecast1.empty()) {
    if (*boardEra != userEra.value_or(*boardEra))
      tell((std::string("RECAST1 was cut short: BOARD.XBD is in the ") + LayoutEraName(*boardEra) +
            " layout, USER.XBD in the " + LayoutEraName(*userEra) + " one.").c_str(),
           {});
    if (!cut.byRecast1.empty())
      tell("RECAST1 was cut short:", cut.byRecast1);
    PlanFromPre206(report, restoreAndRecast1);
  } else if (*boardEra == LayoutEra::Pre206) {
    report.stage = Stage::Pre206;
    PlanFromPre206(report, "lifts BOARD.XBD and USER.XBD to the 2.06 layouts");
  } else {
    const std::size_t texts = evidence.unrecastTexts.size();
    report.stage = texts == 0 ? Stage::V206To225 : Stage::Mixed;
    if (texts != 0) {
      const std::string which = Count(texts, "message text still holds", "message texts still hold");
      report.why.push_back(std::string("RECAST1 has run, RECAST2 not to its end: ") + which +
                           " bytes 175 or 176, the line and message ends of the texts before 2.06:");
      report.why.push_back(Wrapped("    ", Listed(evidence.unrecastTexts), 4));
      Add(report, "RECAST2", "rewrites those bytes; a block it has done it leaves as it is");
    }
    AddPatches(report, evidence);
    AddConvert(report);
  }
  return report;
}

std::string FormatStage(const StageReport& report) {
  std::string out = std::string("Stage: ") + StageName(report.stage) + "\n";
  // A line of its own already ends so (a list of files); a text is wrapped.
  for (const std::string& line : report.why) out += line.ends_with("\n") ? line : Wrapped("  ", Words(line), 2);
  if (!report.files.empty()) {
    std::map<std::string, std::size_t> familySizes;
    for (const auto& [era, paths] : report.files)
      for (const std::string& path : paths) ++familySizes[Family(path)];
    out += "Data files by layout:\n";
    for (const auto& [era, paths] : report.files)
      out += Wrapped(Pad(std::string("  ") + LayoutEraName(era), 15), Listed(Grouped(paths, familySizes)), 15);
  }
  if (report.stage == Stage::Unknown) {
    out += "Left to run: not told without BOARD.XBD\n";
  } else if (report.left.empty()) {
    out += "Left to run: nothing\n";
  } else {
    out += "Left to run, in order:\n";
    for (const ProgramLeft& p : report.left) out += Wrapped(std::string("  ").append(Pad(p.program, 10)), Words(p.reason), 12);
  }
  if (!report.untold.empty()) {
    out += "Not told by the files:\n";
    for (const std::string& line : report.untold) out += Wrapped("  ", Words(line), 2);
  }
  return out;
}

}  // namespace xbd::sample
