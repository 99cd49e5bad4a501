// RecordFile: a file of fixed-size records numbered from 0, with DOS
// result codes.
//
// Every operation returns its result code (0 on success); the caller makes
// each use checked, tested or ignored (see failure.h). Names are DOS names
// (see dos_path.h). The DOS read-only attribute is the owner-write bit of
// the host file: without it a file cannot be opened for writing, created
// over or deleted (code 5), also when the program runs as root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xbd {

class RecordFile {
 public:
  enum class Access { ReadWrite, ReadOnly };

  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Gives the file its name and record size without opening it.
  void Assign(std::string_view dosName, std::size_t recordSize);

  // Opens an existing file positioned at record 0; an open file is closed
  // first. Codes 2, 3, 4, 5 (5 also for a directory or a read-only file
  // opened for writing).
  int OpenExisting(std::string_view dosName, std::size_t recordSize,
                   Access access = Access::ReadWrite);
  int OpenExisting(Access access = Access::ReadWrite);  // the assigned name

  // Creates the file, or empties an existing one. Codes 3, 4, 5.
  int Create(std::string_view dosName, std::size_t recordSize);

  // File size div record size (103 when not open). Counts above what an
  // int32 holds are clamped; the programs narrow the count themselves.
  int Count(std::int32_t& count) const;

  // Positions at record n; n equal to the count appends. 103 when not open.
  int Seek(std::int32_t n);

  // Reads one whole record and advances; 100 when fewer bytes were there.
  int Read(void* record);

  // Writes one whole record and advances; 101 when the disk took fewer.
  int Write(const void* record);

  int Close();  // 103 when not open

  // Rename and delete act on the closed file's name. Rename fails with 5
  // when the new name already exists: it never replaces a file.
  int Rename(std::string_view newDosName);
  int Delete();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }
  std::size_t recordSize() const { return recordSize_; }

 private:
  int fd_ = -1;
  std::string name_;
  std::size_t recordSize_ = 128;
  std::int64_t position_ = 0;  // in records
  bool writable_ = false;
};

// Host-level helpers shared by the record and text files.
namespace hostfile {
// Maps an errno of open/create to a DOS result code.
int CodeForOpenError(int error);
// Maps an errno of write/close to a DOS result code.
int CodeForWriteError(int error);
// True when the host file exists and lacks the owner-write bit.
bool IsReadOnly(const std::string& hostPath);
bool IsDirectory(const std::string& hostPath);
// Renames a closed file; 5 when the target exists.
int RenameFile(std::string_view fromDosName, std::string_view toDosName);
int DeleteFile(std::string_view dosName);
}  // namespace hostfile

}  // namespace xbd
