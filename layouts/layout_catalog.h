// Every record layout by its name, and the layouts that a board file may
// hold by its name and size: what the tools that show a board's files
// (xbd-board-files, xbd-inspect, the summary of a rehearsal) go by when
// nothing but the file itself is known. A file's role in its board
// (board_file_roles.h) tells more, where the board is at hand.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "layouts/layout_notes.h"
#include "records/field_table.h"

namespace xbd {

// The versions of the board that a layout belongs to.
enum class LayoutEra { Any, Pre206, V206To225, V226 };

// "pre-2.06", "2.06 to 2.25", "2.26", "any version".
const char* LayoutEraName(LayoutEra era);

// Every layout, each once.
std::span<const Layout* const> AllLayouts();
// The layout of this name ("UserRecord206"), nullptr when there is none.
const Layout* FindLayout(std::string_view name);
LayoutEra EraOf(const Layout& layout);
// What the layout's header notes beside its field table (layout_notes.h);
// empty notes for a layout with none.
const LayoutNotes& NotesOf(const Layout& layout);

// The layouts that a board file of this name (the last part of a path,
// in any case) may hold, oldest first: BOARD.XBD any of the three system
// records, BOARD.225 the 2.06 one, a ".HDR" file either message header,
// any other ".XBD" a transfer file or a door table, any other ".225" the
// 2.25 layout of a header, a transfer file or a door table. Empty for a
// file that holds no records of a layout (CONVERT.LOG, ".MSG", programs).
std::vector<const Layout*> LayoutsNamedFor(std::string_view fileName);

// The one layout of `candidates` whose whole records make up a file of
// `size` bytes; nullptr when none does or several do (an empty file fits
// them all).
const Layout* OnlyFittingLayout(std::span<const Layout* const> candidates, std::uint64_t size);

// The layout that a file's name and size tell: the only one of the named
// layouts whose record size divides a non-empty size, else the only named
// one (its file then ends in a part of a record). nullptr when the name
// allows none, or when the size leaves more than one.
const Layout* LayoutOfFile(std::string_view fileName, std::uint64_t size);

}  // namespace xbd
