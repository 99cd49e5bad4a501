/*
 * Opens a file read-only, settles how its bytes are cut into units, and reads single units by
 * number. A unit is a record of the chosen layout or, where there is no layout, a fixed-size block
 * of message text. Open must succeed before anything is read or described, since it sets the
 * handle, the size and the layout that the rest work from. Failures come back as a status and a
 * message for the caller to print.
 */
#include "inspect/inspected_file.h"

#include "inspect/joined.h"
#include "inspect/message_text.h"
#include "layouts/layout_catalog.h"

namespace xbd::inspect {
namespace {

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

// The layout of the file, or nullptr for a message text.
Trouble ChooseLayout(const std::string& path, std::uint64_t size, const std::string& layoutName,
                     const Layout** layout) {
  // A layout named by the user wins over all else, even for a message text's name; then the name
  // decides, then name and size together. Success with a null layout means message text.
  const std::string start = Joined({"xbd-inspect: ", path});
  *layout = nullptr;
  if (!layoutName.empty()) {
    *layout = FindLayout(layoutName);
    if (*layout) return {};
    return {2, Joined({"xbd-inspect: there is no layout ", layoutName, "; the layouts: ", AllLayoutNames()})};
  }
  if (IsMessageTextName(path)) return {};
  *layout = LayoutOfFile(path, size);
  if (*layout) return {};
  const std::vector<const Layout*> named = LayoutsNamedFor(path);
  if (named.empty())
    return {2, Joined({start, ": its name tells no layout; choose one with --layout NAME (", AllLayoutNames(),
                       ")"})};
  // Must come before the count below: 0 is a multiple of every size, so an empty file would seem
  // to fit them all.
  if (size == 0)
    return {2, Joined({start, ": an empty file may hold ", LayoutList(named),
                       "; choose one with --layout NAME"})};
  // Counts the candidates whose size divides the file's, to word the message. 25010 bytes are 205
  // records of 122 or 122 of 205, so more than one fits; 1000 bytes fit none of 919, 936 and 1920.
  int fits = 0;
  for (const Layout* l : named) fits += size % l->size == 0;
  return {2, Joined({start, ": its size (", std::to_string(size), " bytes) fits ",
                     fits > 1 ? "more than one of " : "none of ", LayoutList(named),
                     "; choose one with --layout NAME"})};
}

}  // namespace

InspectedFile::~InspectedFile() {
  // A negative handle means that nothing is open. A file whose layout could not be chosen is still
  // open and is closed here.
  if (handle_ >= 0) disk_->host().Close(handle_);
}

Trouble InspectedFile::Open(const std::string& path, const std::string& layoutName) {
  path_ = path;
  const std::string start = Joined({"xbd-inspect: ", path});
  const Entry entry = disk_->host().Look(path);
  if (entry.kind == EntryKind::Missing) return {1, start + ": no such file"};
  if (entry.kind != EntryKind::Regular) return {1, start + ": not a file"};
  Entry opened;  // the open file's size, from the look that the open makes
  if (disk_->host().Open(path, OpenMode::ReadOnly, &handle_, &opened) != 0) {
    // Keeps the destructor from closing a handle that was never opened.
    handle_ = -1;
    return {1, start + ": cannot be opened"};
  }
  size_ = static_cast<std::uint64_t>(opened.size);
  return ChooseLayout(path, size_, layoutName, &layout_);
}

std::size_t InspectedFile::unitSize() const { return layout_ ? layout_->size : kMessageBlockSize; }

// The number must be below records(). The offset is worked out in 64 bits, as large files need:
// record 22943200 of 936 bytes starts at 21474835200. A read that gives fewer bytes than a whole
// unit counts as failed.
bool InspectedFile::Read(std::uint64_t number, std::vector<std::uint8_t>* bytes) {
  bytes->resize(unitSize());
  std::size_t done = 0;
  const auto offset = static_cast<std::int64_t>(number * unitSize());
  return disk_->host().ReadAt(handle_, offset, bytes->data(), bytes->size(), &done) == 0 &&
         done == bytes->size();
}

std::string CannotBeRead(const InspectedFile& file) {
  return Joined({"xbd-inspect: ", file.path(), ": cannot be read"});
}

// Gives, for example, "UserRecord206 (2.06 to 2.25), 936 bytes a record, 2 records"; the caller
// puts the path in front.
std::string DescribeFile(const InspectedFile& file) {
  std::string text;
  if (file.messageText()) {
    text = "message text";
  } else {
    text = file.layout()->name;
    text += " (";
    text += LayoutEraName(EraOf(*file.layout()));
    text += ")";
  }
  text += ", ";
  text += std::to_string(file.unitSize());
  text += " bytes a ";
  text += file.unit();
  text += ", ";
  text += std::to_string(file.records());
  text += " ";
  text += file.unit();
  if (file.records() != 1) text += "s";
  return text;
}

}  // namespace xbd::inspect
