// A board file as xbd-inspect reads it: its bytes, read through the disk,
// and the layout of its records, from --layout or from the file's name and
// size as the layout catalogue tells them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/disk.h"
#include "records/field_table.h"

namespace xbd::inspect {

struct InspectedFile {
  std::string path;
  const Layout* layout = nullptr;
  std::vector<std::uint8_t> bytes;

  std::uint64_t records() const { return bytes.size() / layout->size; }
  std::uint64_t leftOver() const { return bytes.size() % layout->size; }
  const std::uint8_t* record(std::uint64_t number) const { return bytes.data() + number * layout->size; }
};

// What went wrong, as one line for standard error, and the exit status.
struct Trouble {
  int status = 0;  // 0: none
  std::string message;
};

// Reads the whole file at `path` (1 when it is missing or unreadable) and
// finds its layout: the one named `layoutName` when that is not empty, else
// the one its name and size tell (2 when there is none, or several: the
// message names the possible layouts and asks for --layout).
Trouble ReadInspectedFile(Disk& disk, const std::string& path, const std::string& layoutName,
                          InspectedFile* file);

// "UserRecord206 (2.06 to 2.25), 936 bytes a record, 12 records".
std::string DescribeFile(const InspectedFile& file);

}  // namespace xbd::inspect
