// A board file as xbd-inspect reads it: open through the disk, the layout
// of its records (from --layout, or from the file's name and size as the
// layout catalogue tells them) or the 128-byte blocks of a message text,
// and each record read only when it is shown, so that what the program
// keeps does not grow with the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/board_disk.h"
#include "records/field_table.h"

namespace xbd::inspect {

// What went wrong, as one line for standard error, and the exit status.
struct Trouble {
  int status = 0;  // 0: none
  std::string message;
};

class InspectedFile {
 public:
  explicit InspectedFile(BoardDisk& disk) : disk_(&disk) {}
  ~InspectedFile();
  InspectedFile(const InspectedFile&) = delete;
  InspectedFile& operator=(const InspectedFile&) = delete;

  // Opens the file at `path` (1 when it is missing or cannot be opened)
  // and finds, from its size alone, what it holds: the layout named
  // `layoutName` when that is not empty, else a message text for a ".MSG"
  // name, else the layout its name and size tell (2 when there is none, or
  // several: the message names the possible layouts and asks for --layout).
  Trouble Open(const std::string& path, const std::string& layoutName);

  const std::string& path() const { return path_; }
  // nullptr for a message text.
  const Layout* layout() const { return layout_; }
  bool messageText() const { return layout_ == nullptr; }
  // What the file is made of: "record" or "block".
  const char* unit() const { return messageText() ? "block" : "record"; }
  std::size_t unitSize() const;
  std::uint64_t records() const { return size_ / unitSize(); }
  std::uint64_t leftOver() const { return size_ % unitSize(); }

  // Reads whole record `number` (below records()) into `bytes`; false when
  // the disk fails or gives fewer bytes (the file shrank meanwhile).
  bool Read(std::uint64_t number, std::vector<std::uint8_t>* bytes);

 private:
  BoardDisk* disk_;
  std::string path_;
  FileHandle handle_ = -1;
  std::uint64_t size_ = 0;
  const Layout* layout_ = nullptr;
};

// What a failed Read tells on standard error.
std::string CannotBeRead(const InspectedFile& file);

// "UserRecord206 (2.06 to 2.25), 936 bytes a record, 12 records", or
// "message text, 128 bytes a block, 3 blocks".
std::string DescribeFile(const InspectedFile& file);

}  // namespace xbd::inspect
