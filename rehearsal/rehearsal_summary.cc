#include "rehearsal/rehearsal_summary.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "disk/overlay_disk.h"
#include "disk/path_text.h"
#include "layouts/layout_catalog.h"
#include "records/code_page_437.h"
#include "records/dos_path.h"
#include "records/whole_file.h"

namespace xbd {
namespace {

using Change = OverlayDisk::Change;

bool Exists(const Entry& entry) { return entry.kind != EntryKind::Missing; }

// A name below the current directory (the board's main directory, as a
// rule) is shown relative to it, the way the board's own files name it.
std::string Shown(const std::string& path, const std::string& current) {
  if (current.size() > 1 && path.size() > current.size() + 1 && path.starts_with(current) &&
      path[current.size()] == '/')
    return path.substr(current.size() + 1);
  return path;
}

std::string Plural(std::int64_t count, const char* one, const char* many) {
  std::string text = std::to_string(count);
  text += ' ';
  text += count == 1 ? one : many;
  return text;
}

// What a file of this name and size holds: its layout, when its name and
// size tell one, and its records (with the bytes of a last, partial
// record), else its bytes.
struct Held {
  std::string layout;  // "" for none
  std::string amount;  // "3 records", "1234 bytes"
};

Held HeldIn(std::string_view name, const Entry& entry) {
  if (entry.kind == EntryKind::Directory) return {"", "a directory"};
  const std::int64_t size = entry.size;
  const Layout* layout = LayoutOfFile(name, static_cast<std::uint64_t>(size));
  if (layout == nullptr) return {"", Plural(size, "byte", "bytes")};
  const auto recordSize = static_cast<std::int64_t>(layout->size);
  Held held{layout->name, Plural(size / recordSize, "record", "records")};
  if (size % recordSize != 0) {
    held.amount += " and ";
    held.amount += Plural(size % recordSize, "byte", "bytes");
    held.amount += " over";
  }
  return held;
}

std::string Contents(std::string_view name, const Entry& entry) {
  const Held held = HeldIn(name, entry);
  if (held.layout.empty()) return held.amount;
  std::string text = held.layout;
  text += ", ";
  text += held.amount;
  return text;
}

// "UserRecord206, 3 records before, 5 records after" when the layout
// stays, else each side with its own.
std::string BeforeAndAfter(std::string_view name, const Entry& before, const Entry& after) {
  const Held was = HeldIn(name, before);
  const Held now = HeldIn(name, after);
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
  text += Contents(name, before);
  text += " before; ";
  text += Contents(name, after);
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

// One line for a change, or none for what leaves nothing behind (a file
// made and removed again, a file opened for writing and left as it was,
// the old name of a renamed file, whose new name tells the rename).
void DescribeChange(std::string& out, const Change& change, const std::string& current) {
  const std::string name = Shown(change.path, current);
  const std::string base = LastComponent(change.path);
  const bool was = Exists(change.before), is = Exists(change.after);
  if (!was && !is) return;
  if (was && !is) {
    if (change.renamedTo.empty()) AddLine(out, "removed", name, Contents(base, change.before));
    return;
  }
  if (!change.renamedFrom.empty()) {
    std::string what = Shown(change.renamedFrom, current);
    what += " to ";
    what += name;
    if (change.written) what += ", rewritten";
    AddLine(out, "renamed", what, Contents(base, change.after));
    return;
  }
  // In place of a file renamed away, or where there was none: new.
  if (!was || !change.renamedTo.empty()) {
    AddLine(out, "created", name, Contents(base, change.after));
    return;
  }
  if (change.written || change.before.size != change.after.size)
    AddLine(out, "rewritten", name, BeforeAndAfter(base, change.before, change.after));
}

bool IsLog(const Change& change) { return DosUpper(LastComponent(change.path)) == "CONVERT.LOG"; }

// The lines that a real run would have appended to CONVERT.LOG (all of
// them when the log was made anew or rewritten otherwise).
void DescribeLog(std::string& out, OverlayDisk& overlay, const Change& change) {
  if (!Exists(change.after) || change.after.kind != EntryKind::Regular) return;
  const std::string before = Exists(change.before) && change.renamedTo.empty()
                                 ? ReadWholeFile(overlay.base(), change.path)
                                 : std::string();
  const std::string after = ReadWholeFile(overlay, change.path);
  std::string_view gained = after;
  if (after.starts_with(before)) gained.remove_prefix(before.size());
  std::vector<std::string_view> lines;
  while (!gained.empty()) {
    const std::size_t end = gained.find("\r\n");
    lines.push_back(gained.substr(0, end));
    gained.remove_prefix(end == std::string_view::npos ? gained.size() : end + 2);
  }
  out += LastComponent(change.path);
  out += " would gain ";
  out += Plural(static_cast<std::int64_t>(lines.size()), "line", "lines");
  out += lines.empty() ? ".\n" : ":\n";
  for (std::string_view line : lines) {
    out += "    ";
    out += line;
    out += '\n';
  }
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

std::vector<FileSystemUse> UseByFileSystem(Disk& base, const std::vector<Change>& changes) {
  std::vector<FileSystemUse> uses;
  for (const Change& change : changes) {
    const std::string directory = ExistingDirectory(base, change.path);
    const std::uint64_t device = base.Look(directory).device;
    FileSystemUse* use = nullptr;
    for (FileSystemUse& known : uses)
      if (known.device == device) use = &known;
    if (use == nullptr) use = &uses.emplace_back(FileSystemUse{device, directory, 0, 0});
    if (change.before.kind == EntryKind::Regular) use->before += change.before.size;
    if (change.after.kind == EntryKind::Regular) use->after += change.after.size;
  }
  return uses;
}

void DescribeSpace(std::string& out, Disk& base, const FileSystemUse& use) {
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
    return;
  }
  out += Plural(free, "byte is", "bytes are");
  out += " free.\n";
  if (growth > free) {
    out += "Warning: the ";
    out += Plural(growth, "byte", "bytes");
    out += " more do not fit into the free space there: a real run would fail for want of it.\n";
  }
}

}  // namespace

std::string RehearsalSummary(OverlayDisk& overlay) {
  const std::vector<Change> changes = overlay.Changes();
  const std::string current = overlay.base().CurrentDirectory();
  // A rename is told where its old name comes, before what took the old
  // name's place.
  std::string files;
  std::vector<bool> told(changes.size(), false);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (!changes[i].renamedTo.empty())
      for (std::size_t j = 0; j < changes.size(); ++j)
        if (!told[j] && changes[j].path == changes[i].renamedTo) {
          DescribeChange(files, changes[j], current);
          told[j] = true;
        }
    if (!told[i]) DescribeChange(files, changes[i], current);
    told[i] = true;
  }

  std::string out = "\nDry run: no file was changed. ";
  if (files.empty()) {
    out += "A real run would change no file.\n";
    return out;
  }
  out += "A real run would leave these files changed:\n";
  out += files;
  for (const Change& change : changes)
    if (IsLog(change)) DescribeLog(out, overlay, change);
  for (const FileSystemUse& use : UseByFileSystem(overlay.base(), changes))
    DescribeSpace(out, overlay.base(), use);
  return out;
}

void WriteRehearsalSummary(OverlayDisk& overlay) {
  std::string text = RehearsalSummary(overlay);
  if (::isatty(STDERR_FILENO)) text = Cp437ToUtf8(text);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace xbd
