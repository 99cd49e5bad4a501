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

#include "records/fields.h"

namespace xbd::sample {

class BoardDirectory {
 public:
  explicit BoardDirectory(std::string root) : root_(std::move(root)) {}

  // A board-relative name in DOS form ("MSG\GENERAL.HDR", "FILES\GAME\")
  // as a host path below the root.
  std::string HostPath(std::string_view dosName) const;
  // Creates a directory (and its parents) below the root.
  void MakeDirectory(std::string_view dosName);

  // The first failure wins; later writes still run but change nothing
  // that matters, since the board is reported as not written.
  void Fail(const std::string& message);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::string root_;
  std::string error_;
};

class BufferedFile {
 public:
  // Creates the file (or empties it) below the board's root.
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
  int fd_ = -1;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t written_ = 0;
};

// Writes a whole file at once.
void WriteWholeFile(BoardDirectory& board, std::string_view dosName, std::string_view bytes);

}  // namespace xbd::sample
