/*
 * Keeps each record layout with its era and notes in one constant table, which the lookups by
 * name, era and notes scan from the top. Working from a file goes another way: the name picks
 * candidate layouts, and the size then decides between them if several remain. What callers get
 * back are pointers and references to constants, so nothing has to be freed. The rules for file
 * names are written out by hand and do not consult the table, so a new layout has to be added in
 * both places.
 */
#include "layouts/layout_catalog.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "layouts/door_records.h"
#include "layouts/event_records.h"
#include "layouts/file_entry_record_225.h"
#include "layouts/file_entry_record_226.h"
#include "layouts/file_section_record_225.h"
#include "layouts/file_section_record_226.h"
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

// A layout without notes points at kNoNotes rather than holding nullptr, which lets NotesOf
// dereference the pointer unchecked.
struct CatalogEntry {
  const Layout* layout;
  LayoutEra era;
  const LayoutNotes* notes;
};

// Static, because NotesOf returns a reference to it, also for a layout that the table does not
// hold.
constexpr LayoutNotes kNoNotes{};

// A plain array: GCC puts a std::array of these pointers in a writable
// section (.data.rel.local), a C array of them in a read-only one.
constexpr CatalogEntry kCatalog[] = {
    CatalogEntry{&kSystemRecordPre206Layout, LayoutEra::Pre206, &kNoNotes},
    CatalogEntry{&kSystemRecord206Layout, LayoutEra::V206To225, &kSystemRecord206Notes},
    CatalogEntry{&kSystemRecord226Layout, LayoutEra::V226, &kSystemRecord226Notes},
    CatalogEntry{&kUserRecordPre206Layout, LayoutEra::Pre206, &kUserRecordPre206Notes},
    CatalogEntry{&kUserRecord206Layout, LayoutEra::V206To225, &kUserRecord206Notes},
    CatalogEntry{&kUserRecord226Layout, LayoutEra::V226, &kUserRecord226Notes},
    CatalogEntry{&kMessageAreaRecord206Layout, LayoutEra::V206To225, &kNoNotes},
    CatalogEntry{&kMessageAreaRecord226Layout, LayoutEra::V226, &kMessageAreaRecord226Notes},
    CatalogEntry{&kMessageHeader225Layout, LayoutEra::V206To225, &kNoNotes},
    CatalogEntry{&kMessageHeader226Layout, LayoutEra::V226, &kMessageHeader226Notes},
    CatalogEntry{&kFileSectionRecord225Layout, LayoutEra::V206To225, &kNoNotes},
    CatalogEntry{&kFileSectionRecord226Layout, LayoutEra::V226, &kFileSectionRecord226Notes},
    CatalogEntry{&kFileEntryRecord225Layout, LayoutEra::V206To225, &kNoNotes},
    CatalogEntry{&kFileEntryRecord226Layout, LayoutEra::V226, &kFileEntryRecord226Notes},
    CatalogEntry{&kEventRecord225Layout, LayoutEra::V206To225, &kNoNotes},
    CatalogEntry{&kEventRecord226Layout, LayoutEra::V226, &kEventRecord226Notes},
    CatalogEntry{&kProtocolRecord225Layout, LayoutEra::V206To225, &kNoNotes},
    CatalogEntry{&kProtocolRecord226Layout, LayoutEra::V226, &kProtocolRecord226Notes},
    CatalogEntry{&kDoorRecord225Layout, LayoutEra::V206To225, &kNoNotes},
    CatalogEntry{&kDoorRecord226Layout, LayoutEra::V226, &kDoorRecord226Notes},
    CatalogEntry{&kPrimaryIndexRecordLayout, LayoutEra::Any, &kPrimaryIndexRecordNotes},
};

// Copies the layout pointers out of the table at compile time, in table order: a span needs them
// side by side, and in kCatalog eras and notes lie between them.
constexpr auto kAllLayouts = [] {
  std::array<const Layout*, std::size(kCatalog)> all{};
  for (std::size_t i = 0; i < std::size(kCatalog); ++i) all[i] = kCatalog[i].layout;
  return all;
}();

}  // namespace

// Any breaks out to the last return instead of using a default label, so a compiler that warns
// about unhandled enumerators can still point out a new era.
const char* LayoutEraName(LayoutEra era) {
  switch (era) {
    case LayoutEra::Pre206:
      return "pre-2.06";
    case LayoutEra::V206To225:
      return "2.06 to 2.25";
    case LayoutEra::V226:
      return "2.26";
    case LayoutEra::Any:
      break;
  }
  return "any version";
}

std::span<const Layout* const> AllLayouts() { return kAllLayouts; }

// Compares the exact spelling, so "userrecord206" finds nothing.
const Layout* FindLayout(std::string_view name) {
  for (const CatalogEntry& entry : kCatalog)
    if (name == entry.layout->name) return entry.layout;
  return nullptr;
}

// Goes by the address of the layout, not its name: a copy of a Layout is not found. Any is the
// answer both for such a copy and for the primary index, so it does not prove that the layout is
// in the table.
LayoutEra EraOf(const Layout& layout) {
  for (const CatalogEntry& entry : kCatalog)
    if (entry.layout == &layout) return entry.era;
  return LayoutEra::Any;
}

const LayoutNotes& NotesOf(const Layout& layout) {
  for (const CatalogEntry& entry : kCatalog)
    if (entry.layout == &layout) return *entry.notes;
  return kNoNotes;
}

std::vector<const Layout*> LayoutsNamedFor(std::string_view fileName) {
  // Cuts at the last separator of either kind, so DOS and Unix paths both leave the bare file
  // name.
  const std::size_t slash = fileName.find_last_of("/\\");
  const std::string name = DosUpper(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  const std::size_t dot = name.rfind('.');
  const std::string base = name.substr(0, dot);
  // Without a dot, dot + 1 would wrap round to 0 and make the whole name its own extension: a file
  // called just "XBD" would pass for a current one.
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  const bool current = extension == "XBD";
  const bool kept225 = extension == "225";
  const bool keptOld = extension == "OLD";

  // The rules run from particular names to bare extensions, and a known base with an extension not
  // listed for it falls through. "USER.HDR" thus ends at the header rule, and "MSG.OLD" at the
  // empty list.
  if (base == "BOARD") {
    if (current) return {&kSystemRecordPre206Layout, &kSystemRecord206Layout, &kSystemRecord226Layout};
    if (kept225) return {&kSystemRecord206Layout};
    if (keptOld) return {&kSystemRecordPre206Layout};
  }
  if (base == "USER") {
    if (current) return {&kUserRecordPre206Layout, &kUserRecord206Layout, &kUserRecord226Layout};
    if (kept225) return {&kUserRecord206Layout};
    if (keptOld) return {&kUserRecordPre206Layout};
  }
  if (base == "MSG") {
    if (current) return {&kMessageAreaRecord206Layout, &kMessageAreaRecord226Layout};
    if (kept225) return {&kMessageAreaRecord206Layout};
  }
  if (base == "MAINFILE") {
    if (current) return {&kFileSectionRecord225Layout, &kFileSectionRecord226Layout};
    if (kept225) return {&kFileSectionRecord225Layout};
  }
  if (base == "EVENT") {
    if (current) return {&kEventRecord225Layout, &kEventRecord226Layout};
    if (kept225) return {&kEventRecord225Layout};
  }
  if (base == "PROTO") {
    if (current) return {&kProtocolRecord225Layout, &kProtocolRecord226Layout};
    if (kept225) return {&kProtocolRecord225Layout};
  }
  // Tests the whole name, so PRIMARY.XBD goes on to the general ".XBD" rule.
  if (name == "PRIMARY.NDX") return {&kPrimaryIndexRecordLayout};
  // Has to come before the general rules, which would offer transfer file layouts for a door table
  // too. The base is upper case by now, so an entry of kDoorTableNames in lower case would not
  // match.
  if (std::find(std::begin(kDoorTableNames), std::end(kDoorTableNames), base) != std::end(kDoorTableNames)) {
    if (current) return {&kDoorRecord225Layout, &kDoorRecord226Layout};
    if (kept225) return {&kDoorRecord225Layout};
  }
  if (extension == "HDR") return {&kMessageHeader225Layout, &kMessageHeader226Layout};
  if (current)
    return {&kFileEntryRecord225Layout, &kFileEntryRecord226Layout, &kDoorRecord225Layout,
            &kDoorRecord226Layout};
  if (kept225) return {&kMessageHeader225Layout, &kFileEntryRecord225Layout, &kDoorRecord225Layout};
  return {};
}

// For the two message headers, 206 bytes are two records of 103 and no whole number of 178, so the
// older layout is returned. 18334 bytes are 178 records of 103 or 103 of 178, so the answer is
// nullptr.
const Layout* OnlyFittingLayout(std::span<const Layout* const> candidates, std::uint64_t size) {
  const Layout* fitting = nullptr;
  // Zero is divisible by every record size, so a lone candidate would otherwise be returned for an
  // empty file.
  if (size == 0) return nullptr;
  for (const Layout* layout : candidates) {
    if (size % layout->size != 0) continue;
    // A second fit settles that the size cannot decide, whatever candidates follow. A layout
    // listed twice would count as two fits.
    if (fitting != nullptr) return nullptr;
    fitting = layout;
  }
  return fitting;
}

// The single-name case has to come first: an empty USER.225 still gives the 2.06 user layout,
// where OnlyFittingLayout would give nullptr.
const Layout* LayoutOfFile(std::string_view fileName, std::uint64_t size) {
  const std::vector<const Layout*> named = LayoutsNamedFor(fileName);
  // A name that allows one layout tells it whatever the size.
  if (named.size() == 1) return named.front();
  return OnlyFittingLayout(named, size);
}

}  // namespace xbd
