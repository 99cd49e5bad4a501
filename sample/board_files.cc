#include "sample/board_files.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

#include "disk/real_disk.h"
#include "records/board_disk.h"
#include "layouts/door_records.h"
#include "layouts/event_records.h"
#include "layouts/file_entry_record_225.h"
#include "layouts/file_entry_record_226.h"
#include "layouts/file_section_record_225.h"
#include "layouts/file_section_record_226.h"
#include "layouts/layout_catalog.h"
#include "layouts/message_area_record_206.h"
#include "layouts/message_area_record_226.h"
#include "layouts/message_header_225.h"
#include "layouts/message_header_226.h"
#include "layouts/primary_index_record.h"
#include "layouts/protocol_records.h"
#include "layouts/system_record_206.h"
#include "layouts/system_record_226.h"
#include "layouts/system_record_pre206.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"
#include "layouts/user_record_pre206.h"
#include "records/dos_path.h"
#include "records/whole_file.h"
#include "sample/sample_program_files.h"

namespace xbd::sample {
namespace {

constexpr std::size_t kMessageTextBlockSize = 128;

// A directory as the system record stores it, with the separator that
// CONVERT adds when it is missing.
std::string DirectoryPrefix(std::string_view path) {
  std::string prefix(path);
  if (!prefix.empty() && prefix.back() != '\\') prefix += '\\';
  return prefix;
}

// The board's files, found by the DOS names that the board's records give
// them: each name resolves as it does for a program run in the main
// directory (drive letters through XBD_DRIVE_C and the like). A name that
// reaches no file of the tree (a missing file, an unmapped drive, a place
// outside the main directory) finds nothing: the table covers the board's
// own tree.
class BoardTree {
 public:
  explicit BoardTree(const std::string& root) {
    root_ = disk_.host().RealPath(root);
    if (!root_.empty()) Collect(root_, "");
  }

  // The file of the tree that a DOS name reaches, by its path below the
  // main directory; empty when it reaches none.
  std::string Find(std::string_view dosName) const {
    if (root_.empty()) return "";
    const HostPath host = ResolveDosPathFrom(disk_, root_, dosName);
    const std::string prefix = root_ == "/" ? root_ : root_ + "/";
    if (host.code != 0 || !host.exists || !host.path.starts_with(prefix)) return "";
    std::string key = host.path.substr(prefix.size());
    return files_.count(key) != 0 ? key : "";
  }

  bool Has(std::string_view dosName) const { return !Find(dosName).empty(); }

  // Gives a file its role, unless an earlier, more certain one has.
  void Assign(std::string_view dosName, const char* layout, std::size_t recordSize) {
    auto it = files_.find(Find(dosName));
    if (it == files_.end() || !it->second.layout.empty()) return;
    it->second.layout = layout;
    it->second.recordSize = recordSize;
  }
  void Assign(std::string_view dosName, const Layout& layout) { Assign(dosName, layout.name, layout.size); }

  // The whole records of a file, read as the layout `Record`.
  template <typename Record>
  std::vector<Record> Records(std::string_view dosName) const {
    std::vector<Record> records;
    const std::string key = Find(dosName);
    if (key.empty()) return records;
    const std::string bytes = Contents(key);
    records.resize(bytes.size() / sizeof(Record));
    if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(Record));
    return records;
  }

  std::uint64_t Bytes(std::string_view dosName) const {
    auto it = files_.find(Find(dosName));
    return it == files_.end() ? 0 : it->second.bytes;
  }

  // Where a DOS name leads on the host, whether or not a file is there:
  // two names of one file lead to the same place.
  std::string Place(std::string_view dosName) const {
    if (root_.empty()) return "";
    const HostPath host = ResolveDosPathFrom(disk_, root_, dosName);
    return host.code == 0 ? host.path : "";
  }

  std::uint64_t Lines(const std::string& key) const {
    const std::string bytes = Contents(key);
    return static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  }

  // The drives without a mapping that the names looked up so far are on.
  const std::vector<std::pair<char, std::string>>& UnmappedDrives() const {
    return disk_.caches().causes.unmappedDrives;
  }

  std::vector<BoardFile> Finish() const {
    std::vector<BoardFile> files;
    for (const auto& [key, f] : files_) {
      BoardFile file = f;
      if (file.layout == kTextLayout) {
        file.records = Lines(key);
      } else if (file.recordSize != 0) {
        file.records = file.bytes / file.recordSize;
        file.trailing = file.bytes % file.recordSize;
      }
      files.push_back(file);
    }
    std::sort(files.begin(), files.end(), [](const BoardFile& a, const BoardFile& b) { return ShownBefore(a.path, b.path); });
    return files;
  }

 private:
  std::string HostPathOf(const std::string& key) const { return root_ + "/" + key; }

  // The regular files below a directory of the tree, by their paths below
  // the main directory; a directory reached through a symbolic link is
  // not entered (it could lead back up), a file reached through one is
  // listed. A directory that cannot be read adds nothing.
  void Collect(const std::string& directory, const std::string& below) {
    std::vector<std::string> names;
    if (disk_.host().List(directory, &names) != 0) return;
    for (const std::string& name : names) {
      const std::string path = directory == "/" ? directory + name : directory + "/" + name;
      const std::string key = below.empty() ? name : below + "/" + name;
      const Entry entry = disk_.host().Look(path);
      if (entry.kind == EntryKind::Regular) {
        BoardFile file;
        file.path = key;
        file.bytes = static_cast<std::uint64_t>(entry.size);
        files_.emplace(key, file);
      } else if (entry.kind == EntryKind::Directory && disk_.host().RealPath(path) == path) {
        Collect(path, key);
      }
    }
  }

  // The bytes of a file of the tree; as many as could be read.
  std::string Contents(const std::string& key) const { return ReadWholeFile(host_, HostPathOf(key)); }

  std::string root_;
  // Names resolve as in a program run in the board, and the files are read
  // through it; these are questions, so what the disk keeps of the
  // directories may change under a const tree.
  mutable RealDisk host_{false};
  mutable BoardDisk disk_{host_};
  std::map<std::string, BoardFile> files_;  // by path below the main directory
};

struct Directories {
  std::string messages;  // DOS prefix: empty or ending in "\"
  std::string sections;
};

Directories FindDirectories(const BoardTree& tree, LayoutVersion version) {
  Directories d;
  switch (version) {
    case LayoutVersion::Pre206:
      for (const auto& s : tree.Records<SystemRecordPre206>("BOARD.XBD"))
        return {DirectoryPrefix(s.MessagePath.view()), DirectoryPrefix(s.FileSectionPath.view())};
      break;
    case LayoutVersion::V225:
      for (const auto& s : tree.Records<SystemRecord206>("BOARD.XBD"))
        return {DirectoryPrefix(s.MessagePath.view()), DirectoryPrefix(s.FileSectionPath.view())};
      break;
    case LayoutVersion::V226:
      // The 2.26 record keeps no message directory: the converted areas
      // name it, and the kept 2.25 record still holds it.
      for (const auto& s : tree.Records<SystemRecord226>("BOARD.XBD")) {
        d.sections = DirectoryPrefix(s.FileSectionPath.view());
        break;
      }
      for (const auto& s : tree.Records<SystemRecord206>("BOARD.225")) {
        d.messages = DirectoryPrefix(s.MessagePath.view());
        return d;
      }
      for (const auto& a : tree.Records<MessageAreaRecord226>("MSG.XBD")) {
        if (a.AreaName == "*" || a.AreaName == "$") continue;
        d.messages = DirectoryPrefix(a.AreaMessageDir.view());
        break;
      }
      break;
    case LayoutVersion::Unknown:
      // CONVERT cut short in its first step leaves BOARD.XBD missing or
      // part written beside the old record, kept as BOARD.225.
      for (const auto& s : tree.Records<SystemRecord206>("BOARD.225"))
        return {DirectoryPrefix(s.MessagePath.view()), DirectoryPrefix(s.FileSectionPath.view())};
      break;
  }
  return d;
}

bool HasFiles(std::string_view name) { return name != "*" && name != "$"; }

// The layout of a data file that CONVERT converts, keeping the old file
// as `keptDosName`: the one its size fits. When it fits both or neither,
// the new one once CONVERT has begun on the board and the kept copy lies
// beside the file, which shows that the file has been converted; a file
// that a failed or unfinished run left alone still holds the old one.
bool HoldsNewLayout(const BoardTree& tree, const std::string& dosName, const std::string& keptDosName,
                    bool converted, const Layout& newLayout, const Layout& oldLayout) {
  const Layout* pair[] = {&oldLayout, &newLayout};
  if (const Layout* fitting = OnlyFittingLayout(pair, tree.Bytes(dosName))) return fitting == &newLayout;
  return converted && tree.Has(keptDosName);
}

// A data file and the ".225" copy that CONVERT keeps of it; true when the
// file holds the new layout.
bool AssignKeptPair(BoardTree& tree, const std::string& dosName, const std::string& keptDosName, bool converted,
                    const Layout& newLayout, const Layout& oldLayout) {
  const bool isNew = HoldsNewLayout(tree, dosName, keptDosName, converted, newLayout, oldLayout);
  tree.Assign(dosName, isNew ? newLayout : oldLayout);
  tree.Assign(keptDosName, oldLayout);
  return isNew;
}

void AssignMessageFiles(BoardTree& tree, const std::string& messageDir, bool converted) {
  std::set<std::string> areaFiles;
  const std::string kept = messageDir + "MSG.225";
  auto collect = [&](const std::string& dosName, bool newLayout) {
    if (newLayout) {
      tree.Assign(dosName, kMessageAreaRecord226Layout);
      for (const auto& a : tree.Records<MessageAreaRecord226>(dosName))
        if (HasFiles(a.AreaName.view())) areaFiles.insert(a.AreaFileName.str());
    } else {
      tree.Assign(dosName, kMessageAreaRecord206Layout);
      for (const auto& a : tree.Records<MessageAreaRecord206>(dosName))
        if (HasFiles(a.AreaName.view())) areaFiles.insert(a.AreaFileName.str());
    }
  };
  auto collectCurrent = [&](const std::string& dosName) {
    collect(dosName,
            HoldsNewLayout(tree, dosName, kept, converted, kMessageAreaRecord226Layout, kMessageAreaRecord206Layout));
  };
  collect(kept, false);
  collectCurrent(messageDir + "MSG.XBD");
  // CONVERT moves the converted file into the main directory.
  collectCurrent("MSG.XBD");
  for (const std::string& name : areaFiles) {
    const std::string base = messageDir + name;
    AssignKeptPair(tree, base + ".HDR", base + ".225", converted, kMessageHeader226Layout,
                   kMessageHeader225Layout);
    tree.Assign(base + ".MSG", kMessageTextLayout, kMessageTextBlockSize);
  }
}

void AssignSectionFiles(BoardTree& tree, const std::string& sectionDir, bool converted) {
  std::set<std::string> transferFiles;
  const std::string list = sectionDir + "MAINFILE.XBD";
  const std::string kept = sectionDir + "MAINFILE.225";
  const bool listConverted =
      AssignKeptPair(tree, list, kept, converted, kFileSectionRecord226Layout, kFileSectionRecord225Layout);
  for (const auto& s : tree.Records<FileSectionRecord225>(kept))
    if (HasFiles(s.SectionName.view())) transferFiles.insert(s.SectionDir.str() + s.SectionFileName.str());
  if (listConverted) {
    for (const auto& s : tree.Records<FileSectionRecord226>(list))
      if (HasFiles(s.SectionName.view())) transferFiles.insert(s.SectionDir.str() + s.SectionFileName.str());
  } else {
    for (const auto& s : tree.Records<FileSectionRecord225>(list))
      if (HasFiles(s.SectionName.view())) transferFiles.insert(s.SectionDir.str() + s.SectionFileName.str());
  }
  for (const std::string& base : transferFiles)
    AssignKeptPair(tree, base + ".XBD", base + ".225", converted, kFileEntryRecord226Layout,
                   kFileEntryRecord225Layout);
}

// A door table and, depth first, the nested tables its 'd' entries name;
// each table once, however often and in whichever spelling it is named.
void AssignDoorTable(BoardTree& tree, const std::string& base, bool converted, std::set<std::string>& seen) {
  const std::string place = tree.Place(base);
  if (place.empty() || !seen.insert(place).second) return;
  const std::string current = base + ".XBD";
  const std::string kept = base + ".225";
  const bool tableConverted =
      AssignKeptPair(tree, current, kept, converted, kDoorRecord226Layout, kDoorRecord225Layout);
  std::vector<std::string> nested;
  for (const auto& r : tree.Records<DoorRecord225>(kept))
    if (r.DoorEntryType == kNestedTableEntry) nested.push_back(r.DoorEntryName.str());
  if (tableConverted) {
    for (const auto& r : tree.Records<DoorRecord226>(current))
      if (r.DoorEntryType == kNestedTableEntry) nested.push_back(r.DoorEntryName.str());
  } else {
    for (const auto& r : tree.Records<DoorRecord225>(current))
      if (r.DoorEntryType == kNestedTableEntry) nested.push_back(r.DoorEntryName.str());
  }
  for (const std::string& name : nested) AssignDoorTable(tree, name, converted, seen);
}

void AssignProgramFiles(BoardTree& tree) {
  for (std::string_view name : kProgramFiles) {
    tree.Assign(std::string(name), kProgramLayout, 0);
    // The name CONVERT gives it: XBDUSER.EXE becomes XBDUSER.225, but
    // XBD.EXE and XBD.OVR become XBDEXE.225 and XBDOVR.225.
    const std::size_t dot = name.find('.');
    const std::string base(name.substr(0, dot));
    const std::string extension(name.substr(dot + 1));
    tree.Assign((base == "XBD" ? base + extension : base) + ".225", kProgramLayout, 0);
  }
}

}  // namespace

LayoutVersion LayoutVersionOfBoard(std::uint64_t boardBytes) {
  if (boardBytes == kSystemRecordPre206Size) return LayoutVersion::Pre206;
  if (boardBytes == kSystemRecord206Size) return LayoutVersion::V225;
  if (boardBytes == kSystemRecord226Size) return LayoutVersion::V226;
  return LayoutVersion::Unknown;
}

bool ShownBefore(const std::string& a, const std::string& b) {
  auto order = [](const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return std::make_pair(slash == std::string::npos ? std::string() : path.substr(0, slash), path);
  };
  return order(a) < order(b);
}

const char* LayoutVersionName(LayoutVersion version) {
  switch (version) {
    case LayoutVersion::Pre206: return "pre-2.06";
    case LayoutVersion::V225: return "2.06 to 2.25";
    case LayoutVersion::V226: return "2.26";
    case LayoutVersion::Unknown: break;
  }
  return "unknown";
}

BoardFiles ListBoardFiles(const std::string& directory) {
  BoardTree tree(directory);
  BoardFiles board;
  board.version = LayoutVersionOfBoard(tree.Bytes("BOARD.XBD"));
  // Whether CONVERT has begun here: its first step converts BOARD.XBD.
  const bool converted = board.version == LayoutVersion::V226 ||
                         (board.version == LayoutVersion::Unknown && tree.Has("BOARD.225"));

  // BOARD.XBD and USER.XBD may hold the records of any version, and a run
  // of RECAST1 cut short leaves them in two: each file's size tells its
  // own layout, the board's version where the size fits none or several.
  for (const char* name : {"BOARD.XBD", "USER.XBD"})
    if (const Layout* fitting = LayoutOfFile(name, tree.Bytes(name))) tree.Assign(name, *fitting);
  switch (board.version) {
    case LayoutVersion::Pre206:
      tree.Assign("BOARD.XBD", kSystemRecordPre206Layout);
      tree.Assign("USER.XBD", kUserRecordPre206Layout);
      break;
    case LayoutVersion::V225:
      tree.Assign("BOARD.XBD", kSystemRecord206Layout);
      tree.Assign("USER.XBD", kUserRecord206Layout);
      break;
    case LayoutVersion::V226:
      tree.Assign("BOARD.XBD", kSystemRecord226Layout);
      AssignKeptPair(tree, "USER.XBD", "USER.225", true, kUserRecord226Layout, kUserRecord206Layout);
      break;
    case LayoutVersion::Unknown:
      break;
  }
  tree.Assign("BOARD.OLD", kSystemRecordPre206Layout);
  tree.Assign("USER.OLD", kUserRecordPre206Layout);
  tree.Assign("BOARD.225", kSystemRecord206Layout);
  tree.Assign("USER.225", kUserRecord206Layout);
  tree.Assign("PRIMARY.NDX", kPrimaryIndexRecordLayout);
  tree.Assign("CONVERT.LOG", kTextLayout, 0);

  const Directories dirs = FindDirectories(tree, board.version);
  AssignMessageFiles(tree, dirs.messages, converted);
  AssignSectionFiles(tree, dirs.sections, converted);

  AssignKeptPair(tree, "EVENT.XBD", "EVENT.225", converted, kEventRecord226Layout, kEventRecord225Layout);
  AssignKeptPair(tree, "PROTO.XBD", "PROTO.225", converted, kProtocolRecord226Layout, kProtocolRecord225Layout);
  std::set<std::string> seen;
  for (const char* table : kDoorTableNames)
    AssignDoorTable(tree, table, converted, seen);
  AssignProgramFiles(tree);

  board.files = tree.Finish();
  board.unmappedDrives = tree.UnmappedDrives();
  return board;
}


}  // namespace xbd::sample
