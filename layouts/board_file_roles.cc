#include "layouts/board_file_roles.h"

#include <algorithm>
#include <functional>
#include <set>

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

namespace xbd {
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
// reaches no regular file below the main directory (a missing file, an
// unmapped drive, a place outside the main directory) finds nothing: the
// roles are those of the board's own tree.
class BoardTree {
 public:
  BoardTree(BoardDisk& disk, const std::string& root, BoardFileRoles& roles) : disk_(disk), roles_(roles) {
    root_ = disk_.host().RealPath(root);
    prefix_ = root_ == "/" ? root_ : root_ + "/";
  }

  // The path below the main directory of the file that a DOS name
  // reaches; empty when it reaches none.
  std::string Find(std::string_view dosName) const {
    if (root_.empty()) return "";
    const HostPath host = ResolveDosPathFrom(disk_, root_, dosName);
    if (host.code != 0 || !host.exists || !host.path.starts_with(prefix_)) return "";
    if (disk_.host().Look(host.path).kind != EntryKind::Regular) return "";
    return host.path.substr(prefix_.size());
  }

  bool Has(std::string_view dosName) const { return !Find(dosName).empty(); }

  // Gives a file its role, unless an earlier, more certain one has.
  void Assign(std::string_view dosName, const char* layout, std::size_t recordSize) {
    const std::string key = Find(dosName);
    if (key.empty()) return;
    FileRole* role = roles_.Find(key);
    if (role == nullptr || role->layout != nullptr) return;
    role->layout = layout;
    role->recordSize = recordSize;
  }
  void Assign(std::string_view dosName, const Layout& layout) { Assign(dosName, layout.name, layout.size); }

  // Each whole record of a file, read as the layout `Record` one at a
  // time: a list of thousands of sections need not be held.
  template <typename Record>
  void ForEachRecord(std::string_view dosName, const std::function<void(const Record&)>& visit) const {
    const std::string key = Find(dosName);
    if (key.empty()) return;
    FileHandle handle = -1;
    if (disk_.host().Open(prefix_ + key, OpenMode::ReadOnly, &handle, nullptr) != 0) return;
    Record record;
    std::size_t done = 0;
    for (std::int64_t at = 0;; at += static_cast<std::int64_t>(sizeof record)) {
      if (disk_.host().ReadAt(handle, at, &record, sizeof record, &done) != 0 || done != sizeof record) break;
      visit(record);
    }
    disk_.host().Close(handle);
  }
  // The first whole record, when there is one.
  template <typename Record>
  bool First(std::string_view dosName, Record* record) const {
    bool found = false;
    ForEachRecord<Record>(dosName, [&](const Record& r) {
      if (!found) *record = r;
      found = true;
    });
    return found;
  }

  std::uint64_t Bytes(std::string_view dosName) const {
    const std::string key = Find(dosName);
    return key.empty() ? 0 : static_cast<std::uint64_t>(disk_.host().Look(prefix_ + key).size);
  }

  // Where a DOS name leads on the host, whether or not a file is there:
  // two names of one file lead to the same place.
  std::string Place(std::string_view dosName) const {
    if (root_.empty()) return "";
    const HostPath host = ResolveDosPathFrom(disk_, root_, dosName);
    return host.code == 0 ? host.path : "";
  }

 private:
  BoardDisk& disk_;
  BoardFileRoles& roles_;
  std::string root_;
  std::string prefix_;
};

struct Directories {
  std::string messages;  // DOS prefix: empty or ending in "\"
  std::string sections;
};

bool HasFiles(std::string_view name) { return name != "*" && name != "$"; }

Directories FindDirectories(const BoardTree& tree, BoardLayoutVersion version) {
  Directories d;
  switch (version) {
    case BoardLayoutVersion::Pre206:
      if (SystemRecordPre206 s; tree.First("BOARD.XBD", &s))
        return {DirectoryPrefix(s.MessagePath.view()), DirectoryPrefix(s.FileSectionPath.view())};
      break;
    case BoardLayoutVersion::V225:
      if (SystemRecord206 s; tree.First("BOARD.XBD", &s))
        return {DirectoryPrefix(s.MessagePath.view()), DirectoryPrefix(s.FileSectionPath.view())};
      break;
    case BoardLayoutVersion::V226: {
      // The 2.26 record keeps no message directory: the converted areas
      // name it, and the kept 2.25 record still holds it.
      if (SystemRecord226 s; tree.First("BOARD.XBD", &s))
        d.sections = DirectoryPrefix(s.FileSectionPath.view());
      if (SystemRecord206 s; tree.First("BOARD.225", &s)) {
        d.messages = DirectoryPrefix(s.MessagePath.view());
        return d;
      }
      bool found = false;
      tree.ForEachRecord<MessageAreaRecord226>("MSG.XBD", [&](const MessageAreaRecord226& a) {
        if (found || !HasFiles(a.AreaName.view())) return;
        d.messages = DirectoryPrefix(a.AreaMessageDir.view());
        found = true;
      });
      break;
    }
    case BoardLayoutVersion::Unknown:
      // CONVERT cut short in its first step leaves BOARD.XBD missing or
      // part written beside the old record, kept as BOARD.225.
      if (SystemRecord206 s; tree.First("BOARD.225", &s))
        return {DirectoryPrefix(s.MessagePath.view()), DirectoryPrefix(s.FileSectionPath.view())};
      break;
  }
  return d;
}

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
bool AssignKeptPair(BoardTree& tree, const std::string& dosName, const std::string& keptDosName,
                    bool converted, const Layout& newLayout, const Layout& oldLayout) {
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
      tree.ForEachRecord<MessageAreaRecord226>(dosName, [&](const MessageAreaRecord226& a) {
        if (HasFiles(a.AreaName.view())) areaFiles.insert(a.AreaFileName.str());
      });
    } else {
      tree.Assign(dosName, kMessageAreaRecord206Layout);
      tree.ForEachRecord<MessageAreaRecord206>(dosName, [&](const MessageAreaRecord206& a) {
        if (HasFiles(a.AreaName.view())) areaFiles.insert(a.AreaFileName.str());
      });
    }
  };
  auto collectCurrent = [&](const std::string& dosName) {
    collect(dosName, HoldsNewLayout(tree, dosName, kept, converted, kMessageAreaRecord226Layout,
                                    kMessageAreaRecord206Layout));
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
  auto add = [&](const auto& s) {
    if (HasFiles(s.SectionName.view())) transferFiles.insert(s.SectionDir.str() + s.SectionFileName.str());
  };
  tree.ForEachRecord<FileSectionRecord225>(kept, add);
  if (listConverted)
    tree.ForEachRecord<FileSectionRecord226>(list, add);
  else
    tree.ForEachRecord<FileSectionRecord225>(list, add);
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
  auto add = [&](const auto& r) {
    if (r.DoorEntryType == kNestedTableEntry) nested.push_back(r.DoorEntryName.str());
  };
  tree.ForEachRecord<DoorRecord225>(kept, add);
  if (tableConverted)
    tree.ForEachRecord<DoorRecord226>(current, add);
  else
    tree.ForEachRecord<DoorRecord225>(current, add);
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

BoardLayoutVersion LayoutVersionOfBoard(std::uint64_t boardBytes) {
  if (boardBytes == kSystemRecordPre206Size) return BoardLayoutVersion::Pre206;
  if (boardBytes == kSystemRecord206Size) return BoardLayoutVersion::V225;
  if (boardBytes == kSystemRecord226Size) return BoardLayoutVersion::V226;
  return BoardLayoutVersion::Unknown;
}

const char* LayoutVersionName(BoardLayoutVersion version) {
  switch (version) {
    case BoardLayoutVersion::Pre206:
      return "pre-2.06";
    case BoardLayoutVersion::V225:
      return "2.06 to 2.25";
    case BoardLayoutVersion::V226:
      return "2.26";
    case BoardLayoutVersion::Unknown:
      break;
  }
  return "unknown";
}

const FileRole* BoardFileRoles::Find(std::string_view path) const {
  auto it = std::lower_bound(files_.begin(), files_.end(), path,
                             [](const auto& file, std::string_view key) { return file.first < key; });
  return it != files_.end() && it->first == path ? &it->second : nullptr;
}

FileRole* BoardFileRoles::Find(std::string_view path) {
  return const_cast<FileRole*>(static_cast<const BoardFileRoles&>(*this).Find(path));
}

BoardLayoutVersion BoardFileRoles::Judge(BoardDisk& disk, const std::string& root) {
  std::sort(files_.begin(), files_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  files_.erase(std::unique(files_.begin(), files_.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               files_.end());
  BoardTree tree(disk, root, *this);
  const BoardLayoutVersion version = LayoutVersionOfBoard(tree.Bytes("BOARD.XBD"));
  // Whether CONVERT has begun here: its first step converts BOARD.XBD.
  const bool converted = version == BoardLayoutVersion::V226 ||
                         (version == BoardLayoutVersion::Unknown && tree.Has("BOARD.225"));

  // BOARD.XBD and USER.XBD may hold the records of any version, and a run
  // of RECAST1 cut short leaves them in two: each file's size tells its
  // own layout, the board's version where the size fits none or several.
  for (const char* name : {"BOARD.XBD", "USER.XBD"})
    if (const Layout* fitting = LayoutOfFile(name, tree.Bytes(name))) tree.Assign(name, *fitting);
  switch (version) {
    case BoardLayoutVersion::Pre206:
      tree.Assign("BOARD.XBD", kSystemRecordPre206Layout);
      tree.Assign("USER.XBD", kUserRecordPre206Layout);
      break;
    case BoardLayoutVersion::V225:
      tree.Assign("BOARD.XBD", kSystemRecord206Layout);
      tree.Assign("USER.XBD", kUserRecord206Layout);
      break;
    case BoardLayoutVersion::V226:
      tree.Assign("BOARD.XBD", kSystemRecord226Layout);
      AssignKeptPair(tree, "USER.XBD", "USER.225", true, kUserRecord226Layout, kUserRecord206Layout);
      break;
    case BoardLayoutVersion::Unknown:
      break;
  }
  tree.Assign("BOARD.OLD", kSystemRecordPre206Layout);
  tree.Assign("USER.OLD", kUserRecordPre206Layout);
  tree.Assign("BOARD.225", kSystemRecord206Layout);
  tree.Assign("USER.225", kUserRecord206Layout);
  tree.Assign("PRIMARY.NDX", kPrimaryIndexRecordLayout);
  tree.Assign("CONVERT.LOG", kTextLayout, 0);

  const Directories dirs = FindDirectories(tree, version);
  AssignMessageFiles(tree, dirs.messages, converted);
  AssignSectionFiles(tree, dirs.sections, converted);

  AssignKeptPair(tree, "EVENT.XBD", "EVENT.225", converted, kEventRecord226Layout, kEventRecord225Layout);
  AssignKeptPair(tree, "PROTO.XBD", "PROTO.225", converted, kProtocolRecord226Layout,
                 kProtocolRecord225Layout);
  std::set<std::string> seen;
  for (const char* table : kDoorTableNames) AssignDoorTable(tree, table, converted, seen);
  AssignProgramFiles(tree);
  return version;
}

}  // namespace xbd
