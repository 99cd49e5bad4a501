// A text file of lines ended by CR LF, opened for reading, created empty
// or opened for appending. CONVERT.LOG is the only one.
#pragma once

#include <string>
#include <string_view>

#include "records/board_disk.h"

namespace xbd {

class TextFile {
 public:
  explicit TextFile(BoardDisk& disk) : disk_(&disk) {}
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Each returns a DOS result code. OpenForReading works on a read-only
  // file; Create and OpenForAppending need the owner-write bit (code 5).
  // Anything but a regular file (a directory, a FIFO, a device) is code 5.
  int OpenForReading(std::string_view dosName);
  int Create(std::string_view dosName);
  int OpenForAppending(std::string_view dosName);

  // Writes the text and CR LF; 101 when the disk took less.
  int WriteLine(std::string_view text);
  int Close();  // 103 when not open

  bool IsOpen() const { return handle_ >= 0; }

 private:
  int Open(std::string_view dosName, OpenMode mode, bool mustExist, bool needsWrite);
  BoardDisk* disk_;
  FileHandle handle_ = -1;
};

}  // namespace xbd
