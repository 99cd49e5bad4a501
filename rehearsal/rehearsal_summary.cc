#include "rehearsal/rehearsal_summary.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "disk/overlay_disk.h"
#include "disk/path_text.h"
#include "layouts/board_file_roles.h"
#include "layouts/layout_catalog.h"
#include "records/board_disk.h"
#include "records/code_page_437.h"
#include "records/dos_path.h"

namespace xbd {
namespace {

using Change = OverlayDisk::Change;

bool Exists(const Entry& entry) { return entry.kind != EntryKind::Missing; }

std::string Plural(std::int64_t count, const char* one, const char* many) {
  std::string text = std::to_string(count);
  text += ' ';
  text += count == 1 ? one : many;
  return text;
}

// The layout that xbd-board-files gives each changed file of the board,
// before the run (on the base) and after it (in the overlay's view).
struct Judged {
  BoardFileRoles before;
  BoardFileRoles after;
};

// What a file holds: its layout, when its role in the board tells one,
// and its records (with the bytes of a last, partial record), else its
// bytes.
struct Held {
  std::string layout;  // "" for none
  std::string amount;  // "3 records", "1234 bytes"
};

// A file outside the main directory has no role that the board's tree
// tells (xbd-board-files lists none of them): its name and size tell
// what they can.
Held HeldIn(const BoardFileRoles& roles, std::string_view path, std::string_view below, const Entry& entry) {
  if (entry.kind == EntryKind::Directory) return {"", "a directory"};
  const std::int64_t size = entry.size;
  FileRole role;
  if (!below.empty()) {
    if (const FileRole* judged = roles.Find(below)) role = *judged;
  } else if (const Layout* layout =
                 LayoutOfFile(LastComponent(std::string(path)), static_cast<std::uint64_t>(size))) {
    role = {layout->name, layout->size};
  }
  if (role.layout == nullptr || role.recordSize == 0) return {"", Plural(size, "byte", "bytes")};
  const auto recordSize = static_cast<std::int64_t>(role.recordSize);
  Held held{role.layout, Plural(size / recordSize, "record", "records")};
  if (size % recordSize != 0) {
    held.amount += " and ";
    held.amount += Plural(size % recordSize, "byte", "bytes");
    held.amount += " over";
  }
  return held;
}

std::string Contents(const Held& held) {
  if (held.layout.empty()) return held.amount;
  std::string text = held.layout;
  text += ", ";
  text += held.amount;
  return text;
}

// "UserRecord206, 3 records before, 5 records after" when the layout
// stays, else each side with its own.
std::string BeforeAndAfter(const Held& was, const Held& now) {
  std::string text;
  if (was.layout == now.layout) {
    if (!was.layout.empty()) {
      text += was.layout;
      text += ", ";
    }
    text += was.amount;
    text += " before, ";
    text += now.amount;
    text += " after";
    return text;
  }
  text += Contents(was);
  text += " before; ";
  text += Contents(now);
  text += " after";
  return text;
}

void AddLine(std::string& out, const char* verb, const std::string& what, const std::string& contents) {
  out += "  ";
  // The verbs in a column: "rewritten" is the longest.
  const std::string_view shown = verb;
  out += shown;
  out.append(shown.size() < 10 ? 10 - shown.size() : 1, ' ');
  out += what;
  out += " (";
  out += contents;
  out += ")\n";
}

// The main directory's changes, named as the board names them.
class Naming {
 public:
  explicit Naming(std::string current) : current_(std::move(current)) {}
  // The path below the main directory, "" for one outside it.
  std::string_view Below(std::string_view path) const {
    if (current_.size() > 1 && path.size() > current_.size() + 1 && path.starts_with(current_) &&
        path[current_.size()] == '/')
      return path.substr(current_.size() + 1);
    if (current_ == "/" && path.size() > 1) return path.substr(1);
    return {};
  }
  // A name below the current directory (the board's main directory, as a
  // rule) is shown relative to it, the way the board's own files name it.
  std::string Shown(std::string_view path) const {
    const std::string_view below = Below(path);
    return std::string(below.empty() ? path : below);
  }
  const std::string& current() const { return current_; }

 private:
  std::string current_;
};

// The lines for a change, or none for what leaves nothing behind (a file
// made and removed again, a file opened for writing and left as it was,
// the old name of a renamed file, whose new name tells the rename). A file
// that a renamed one replaces (an earlier BOARD.OLD under RECAST1's
// rename, an earlier program copy under CONVERT's) is removed first.
void DescribeChange(std::string& out, const Change& change, const Naming& naming, const Judged& judged) {
  const std::string name = naming.Shown(change.path);
  const std::string_view below = naming.Below(change.path);
  const bool was = Exists(change.before), is = Exists(change.after);
  if (!was && !is) return;
  const Held before = HeldIn(judged.before, change.path, below, change.before);
  if (was && !is) {
    if (change.renamedTo.empty()) AddLine(out, "removed", name, Contents(before));
    return;
  }
  const Held after = HeldIn(judged.after, change.path, below, change.after);
  if (!change.renamedFrom.empty()) {
    if (was && change.renamedTo.empty()) AddLine(out, "removed", name, Contents(before));
    std::string what = naming.Shown(change.renamedFrom);
    what += " to ";
    what += name;
    if (change.written) what += ", rewritten";
    AddLine(out, "renamed", what, Contents(after));
    return;
  }
  // In place of a file renamed away, or where there was none: new.
  if (!was || !change.renamedTo.empty()) {
    AddLine(out, "created", name, Contents(after));
    return;
  }
  if (change.written || change.before.size != change.after.size)
    AddLine(out, "rewritten", name, BeforeAndAfter(before, after));
}

bool IsLog(std::string_view path) { return DosUpper(LastComponent(std::string(path))) == "CONVERT.LOG"; }

// A file read a chunk at a time: the log of a large board is megabytes,
// which the summary need not hold.
class ChunkReader {
 public:
  ChunkReader(Disk& disk, std::string_view path) : disk_(disk) {
    if (disk_.Open(std::string(path), OpenMode::ReadOnly, &handle_, nullptr) != 0) handle_ = -1;
  }
  ~ChunkReader() {
    if (handle_ >= 0) disk_.Close(handle_);
  }
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;
  // The bytes at `offset`, as many as there are up to `size`.
  std::string_view Read(std::int64_t offset, std::size_t size) {
    buffer_.resize(size);
    std::size_t done = 0;
    if (handle_ < 0 || disk_.ReadAt(handle_, offset, buffer_.data(), size, &done) != 0) done = 0;
    return std::string_view(buffer_.data(), done);
  }

 private:
  Disk& disk_;
  FileHandle handle_ = -1;
  std::string buffer_;
};

constexpr std::size_t kReadChunk = std::size_t{64} << 10;

// Whether the file of the overlay begins with all the bytes of the base's.
bool BeginsWith(ChunkReader& after, ChunkReader& before, std::int64_t beforeSize) {
  for (std::int64_t at = 0; at < beforeSize; at += static_cast<std::int64_t>(kReadChunk)) {
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(kReadChunk, beforeSize - at));
    const std::string theirs(before.Read(at, want));
    if (theirs.size() != want || after.Read(at, want) != theirs) return false;
  }
  return true;
}

// Each line of the file from `from` on, lines ending in CR LF (a last one
// may have no end).
void ForEachLine(ChunkReader& file, std::int64_t from, const std::function<void(std::string_view)>& visit) {
  std::string line;
  for (std::int64_t at = from;; at += static_cast<std::int64_t>(kReadChunk)) {
    const std::string_view chunk = file.Read(at, kReadChunk);
    for (char c : chunk) {
      line += c;
      if (c == '\n' && line.size() >= 2 && line[line.size() - 2] == '\r') {
        visit(std::string_view(line).substr(0, line.size() - 2));
        line.clear();
      }
    }
    if (chunk.size() < kReadChunk) break;
  }
  if (!line.empty()) visit(line);
}

// The lines that a real run would have appended to CONVERT.LOG (all of
// them when the log was made anew or rewritten otherwise).
void DescribeLog(const Sink& out, OverlayDisk& overlay, const Change& change) {
  if (!Exists(change.after) || change.after.kind != EntryKind::Regular) return;
  ChunkReader after(overlay, change.path);
  std::int64_t from = 0;
  if (Exists(change.before) && change.renamedTo.empty() && change.before.kind == EntryKind::Regular) {
    ChunkReader before(overlay.base(), change.path);
    if (change.after.size >= change.before.size && BeginsWith(after, before, change.before.size))
      from = change.before.size;
  }
  std::int64_t lines = 0;
  ForEachLine(after, from, [&](std::string_view) { ++lines; });
  std::string text = LastComponent(std::string(change.path));
  text += " would gain ";
  text += Plural(lines, "line", "lines");
  text += lines == 0 ? ".\n" : ":\n";
  out(text);
  ForEachLine(after, from, [&](std::string_view line) {
    text = "    ";
    text += line;
    text += '\n';
    out(text);
  });
}

// The bytes of the changed files on one file system, before and after.
struct FileSystemUse {
  std::uint64_t device = 0;
  std::string directory;  // an existing directory on it, for its free space
  std::int64_t before = 0;
  std::int64_t after = 0;
};

// The nearest directory of the base on the way up from the path: a file
// created in a directory the run made is on the file system of the
// directory that the new one was made in.
std::string ExistingDirectory(Disk& base, const std::string& path) {
  std::string directory = ParentPath(path);
  while (base.Look(directory).kind != EntryKind::Directory && directory.size() > 1)
    directory = ParentPath(directory);
  return directory;
}

void AddUse(std::vector<FileSystemUse>& uses, Disk& base, const Change& change) {
  const std::string directory = ExistingDirectory(base, std::string(change.path));
  const std::uint64_t device = base.Look(directory).device;
  FileSystemUse* use = nullptr;
  for (FileSystemUse& known : uses)
    if (known.device == device) use = &known;
  if (use == nullptr) use = &uses.emplace_back(FileSystemUse{device, directory, 0, 0});
  if (change.before.kind == EntryKind::Regular) use->before += change.before.size;
  if (change.after.kind == EntryKind::Regular) use->after += change.after.size;
}

std::string DescribeSpace(Disk& base, const FileSystemUse& use) {
  std::string out;
  std::int64_t free = 0;
  const bool known = base.FreeSpace(use.directory, &free) == 0;
  const std::int64_t growth = use.after - use.before;
  out += "On the file system of ";
  out += use.directory;
  out += ": these files hold ";
  out += Plural(use.before, "byte", "bytes");
  out += " now and would hold ";
  out += std::to_string(use.after);
  out += " afterwards (";
  if (growth >= 0) {
    out += std::to_string(growth);
    out += " more); ";
  } else {
    out += std::to_string(-growth);
    out += " fewer); ";
  }
  if (!known) {
    out += "its free space cannot be told.\n";
    return out;
  }
  out += Plural(free, "byte is", "bytes are");
  out += " free.\n";
  if (growth > free) {
    out += "Warning: the ";
    out += Plural(growth, "byte", "bytes");
    out += " more do not fit into the free space there: a real run would fail for want of it.\n";
  }
  return out;
}

// Each changed file of the board judged as xbd-board-files judges it,
// before and after. The paths are views of the overlay's. Each side is
// judged on a board disk of its own, so that what the judgement learnt of
// the directories is let go at once: on a board of thousands of files it
// would hold every name twice more.
void JudgeChangedFiles(OverlayDisk& overlay, const DriveMappings& drives, const Naming& naming,
                       Judged& judged) {
  std::size_t before = 0, after = 0;
  overlay.ForEachChange([&](const Change& change) {
    if (naming.Below(change.path).empty()) return;
    before += change.before.kind == EntryKind::Regular;
    after += change.after.kind == EntryKind::Regular;
  });
  judged.before.Reserve(before);
  judged.after.Reserve(after);
  overlay.ForEachChange([&](const Change& change) {
    const std::string_view below = naming.Below(change.path);
    if (below.empty()) return;
    if (change.before.kind == EntryKind::Regular) judged.before.Want(below);
    if (change.after.kind == EntryKind::Regular) judged.after.Want(below);
  });
  {
    BoardDisk base(overlay.base());
    base.drives() = drives;
    judged.before.Judge(base, naming.current());
  }
  BoardDisk changed(overlay);
  changed.drives() = drives;
  judged.after.Judge(changed, naming.current());
}

}  // namespace

void WriteRehearsalSummaryTo(OverlayDisk& overlay, const DriveMappings& drives, const Sink& out) {
  const Naming naming(overlay.base().CurrentDirectory());
  Judged judged;
  JudgeChangedFiles(overlay, drives, naming, judged);

  // The file lines as they come; the heading before the first.
  bool any = false;
  std::string lines;
  auto emit = [&]() {
    if (lines.empty()) return;
    if (!any) out("\nDry run: no file was changed. A real run would leave these files changed:\n");
    any = true;
    out(lines);
    lines.clear();
  };
  // The log's changes, told after the files (their views of the
  // overlay's paths stay valid: the summary only reads).
  std::vector<Change> logs;
  std::vector<FileSystemUse> uses;
  // A rename is told where its old name comes, before what took the old
  // name's place: the change at the new name is told there, not at its
  // own place.
  overlay.ForEachChange([&](const Change& change) {
    AddUse(uses, overlay.base(), change);
    if (IsLog(change.path)) logs.push_back(change);
    Change other;
    if (!change.renamedFrom.empty() && overlay.ChangeAt(change.renamedFrom, &other) &&
        other.order < change.order)
      return;
    if (!change.renamedTo.empty() && overlay.ChangeAt(change.renamedTo, &other) && other.order > change.order)
      DescribeChange(lines, other, naming, judged);
    DescribeChange(lines, change, naming, judged);
    emit();
  });
  if (!any) {
    out("\nDry run: no file was changed. A real run would change no file.\n");
    return;
  }
  for (const Change& log : logs) DescribeLog(out, overlay, log);
  for (const FileSystemUse& use : uses) out(DescribeSpace(overlay.base(), use));
}

std::string RehearsalSummary(OverlayDisk& overlay, const DriveMappings& drives) {
  std::string text;
  WriteRehearsalSummaryTo(overlay, drives, [&](std::string_view piece) { text += piece; });
  return text;
}

void WriteRehearsalSummary(OverlayDisk& overlay, const DriveMappings& drives, Console& console) {
  const bool terminal = console.ErrorIsTerminal();
  WriteRehearsalSummaryTo(overlay, drives, [&](std::string_view piece) {
    console.WriteErrorText(terminal ? Cp437ToUtf8(piece) : std::string(piece));
  });
}

}  // namespace xbd
