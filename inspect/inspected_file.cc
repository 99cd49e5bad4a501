/*
 * Loads a whole file into memory through the Disk interface and settles which record layout its
 * bytes follow. ReadInspectedFile fills the bytes first and passes their count to ChooseLayout, so
 * the choice by size rests on what was really read. Failures come back as a Trouble, with status 1
 * for the file itself and 2 for the layout. DescribeFile dereferences the layout, so it needs a
 * file whose read returned status 0.
 */
#include "inspect/inspected_file.h"

#include "inspect/joined.h"
#include "layouts/layout_catalog.h"

namespace xbd::inspect {
namespace {

// Gives, for example, "DoorRecord225 (212 bytes), DoorRecord226 (256 bytes)".
std::string LayoutList(const std::vector<const Layout*>& layouts) {
  std::string list;
  for (const Layout* layout : layouts) {
    if (!list.empty()) list += ", ";
    list += layout->name;
    list += " (";
    list += std::to_string(layout->size);
    list += " bytes)";
  }
  return list;
}

std::string AllLayoutNames() {
  std::string list;
  for (const Layout* layout : AllLayouts()) {
    if (!list.empty()) list += ", ";
    list += layout->name;
  }
  return list;
}

Trouble ChooseLayout(const std::string& path, std::uint64_t size, const std::string& layoutName,
                     const Layout** layout) {
  const std::string start = Joined({"xbd-inspect: ", path});
  if (!layoutName.empty()) {
    *layout = FindLayout(layoutName);
    if (*layout) return {};
    return {2, Joined({"xbd-inspect: there is no layout ", layoutName, "; the layouts: ", AllLayoutNames()})};
  }
  *layout = LayoutOfFile(path, size);
  if (*layout) return {};
  const std::vector<const Layout*> named = LayoutsNamedFor(path);
  if (named.empty())
    return {2, Joined({start, ": its name tells no layout; choose one with --layout NAME (", AllLayoutNames(), ")"})};
  // Zero is a multiple of every record size, so the count below could not tell the candidates
  // apart.
  if (size == 0)
    return {2, Joined({start, ": an empty file may hold ", LayoutList(named), "; choose one with --layout NAME"})};
  int fits = 0;
  // Counts the candidates whose record size divides the file evenly: 54272 bytes fit both 212 (256
  // records) and 256 (212 records), so fits is 2.
  for (const Layout* l : named) fits += size % l->size == 0;
  return {2, Joined({start, ": its size (", std::to_string(size), " bytes) fits ",
                     fits > 1 ? "more than one of " : "none of ", LayoutList(named),
                     "; choose one with --layout NAME"})};
}

}  // namespace

Trouble ReadInspectedFile(Disk& disk, const std::string& path, const std::string& layoutName,
                          InspectedFile* file) {
  file->path = path;
  const std::string start = Joined({"xbd-inspect: ", path});
  const Entry entry = disk.Look(path);
  if (entry.kind == EntryKind::Missing) return {1, start + ": no such file"};
  if (entry.kind != EntryKind::Regular) return {1, start + ": not a file"};
  FileHandle handle = -1;
  Entry opened;  // the open file's size, from the look that the open makes
  if (disk.Open(path, OpenMode::ReadOnly, &handle, &opened) != 0) return {1, start + ": cannot be opened"};
  // The size comes from the opened handle, not from the earlier Look, as the path may have changed
  // in between.
  file->bytes.resize(static_cast<std::size_t>(opened.size));
  std::size_t done = 0;
  int code = opened.size == 0 ? 0 : disk.ReadAt(handle, 0, file->bytes.data(), file->bytes.size(), &done);
  // A short read counts as a failure; the 5 only has to be nonzero, since the caller sees status 1
  // either way.
  if (code == 0 && done != file->bytes.size()) code = 5;
  // Closed before the code is tested, so a failed read releases the handle too.
  disk.Close(handle);
  if (code != 0) return {1, start + ": cannot be read"};
  return ChooseLayout(path, file->bytes.size(), layoutName, &file->layout);
}

std::string DescribeFile(const InspectedFile& file) {
  std::string text = file.layout->name;
  text += " (";
  text += LayoutEraName(EraOf(*file.layout));
  text += "), ";
  text += std::to_string(file.layout->size);
  text += " bytes a record, ";
  text += std::to_string(file.records());
  text += file.records() == 1 ? " record" : " records";
  return text;
}

}  // namespace xbd::inspect
