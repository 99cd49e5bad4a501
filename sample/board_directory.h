// The directory a sample board is written into, and files written there
// through one large buffer each: a board of 300 MB goes to disk in a few
// hundred writes, not one system call per record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "disk/real_disk.h"
#include "records/board_disk.h"
#include "records/fields.h"
#include "records/program_environment.h"

namespace xbd::sample {

class BoardDirectory {
 public:
  // The board's names resolve through the process's drive mappings, as a
  // program run in it would resolve them.
  explicit BoardDirectory(std::string root) : root_(std::move(root)) {
    disk_.drives() = ProgramEnvironment::OfProcess().drives;
  }
  BoardDisk& disk() const { return disk_; }

  // Creates the main directory (and its parents). Every DOS name is
  // resolved from it afterwards, as the programs run in it resolve names:
  // "MSG\GENERAL.HDR" below it, "C:\XBD\MSG\" through XBD_DRIVE_C.
  void MakeMainDirectory();

  // Empty when a DOS directory name leads to the main directory or below
  // it, else why not (an unmapped drive, a file on the way, a place
  // outside): a sample board never writes outside its own directory.
  // Creates nothing.
  std::string CheckInside(std::string_view dosDirectory) const;

  // The host path of a DOS name ("MSG\GENERAL.HDR", "C:\XBD\MSG.XBD")
  // whose directory exists; empty when it leads nowhere.
  std::string HostPath(std::string_view dosName) const;
  // Creates a directory (and the ones on the way) that a DOS name names,
  // with the upper-case spelling that the programs give new names.
  void MakeDirectory(std::string_view dosName);

  // The first failure wins; later writes still run but change nothing
  // that matters, since the board is reported as not written.
  void Fail(const std::string& message);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  // Where a DOS directory name leads, one component at a time; with
  // `create`, each missing directory is made on the way, otherwise the
  // missing part is spelled as it would be made. Empty, with *problem
  // set, when it leads nowhere.
  std::string Walk(std::string_view dosDirectory, bool create, std::string* problem) const;

  std::string root_;
  // Resolves the names as a program run in the board; what it keeps of the
  // directories changes under const questions too.
  mutable RealDisk host_{false};
  mutable BoardDisk disk_{host_};
  std::string main_;  // the main directory's host path, once made
  std::string error_;
};

class BufferedFile {
 public:
  // Creates the file (or empties it); its directory exists.
  BufferedFile(BoardDirectory& board, std::string_view dosName);
  ~BufferedFile();  // closes, reporting a failure to the board
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  void Append(const void* data, std::size_t size);
  template <typename Record>
  void AppendRecord(const Record& record) {
    Append(RecordBytes(record), sizeof(Record));
  }
  std::uint64_t size() const { return written_ + buffer_.size(); }

 private:
  void Flush();

  BoardDirectory& board_;
  std::string path_;
  FileHandle handle_ = -1;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t written_ = 0;
};

// "path: access denied" and the like, for a DOS result code of the disk.
std::string Describe(const std::string& path, int code);

// Writes a whole file at once.
void WriteWholeFile(BoardDirectory& board, std::string_view dosName, std::string_view bytes);

}  // namespace xbd::sample
