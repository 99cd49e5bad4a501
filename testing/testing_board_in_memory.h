// Test support for the tests that call CONVERT's routines directly: a
// board's main directory on a disk held in memory, and a fresh run context
// on it for each test. No temporary directory and no chdir: the routines
// reach every file through the run's disk, so a test sees exactly what a
// step read and wrote, and that nothing outside the board was touched.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/convert_run.h"
#include "disk/memory_disk.h"
#include "records/console.h"
#include "testing/record_bytes.h"

namespace xbd::convert::testing {

using xbd::testing::Bytes;

// The board's main directory is /board, the current directory of the disk;
// / around it stands for everything outside the board. Drive C is unmapped.
class InBoardDirectory : public ::testing::Test {
 protected:
  InBoardDirectory();
  void TearDown() override;

  // A file of the board's main directory, and one outside the board.
  static std::string Path(const std::string& name) { return "/board/" + name; }
  static std::string Outside(const std::string& name) { return "/" + name; }

  // The files on the disk, set up and read back without going through the
  // routines under test. Each makes the directories on the way as needed.
  void WriteFile(const std::string& path, const Bytes& bytes);
  void WriteText(const std::string& path, const std::string& text);
  template <typename Record>
  void WriteRecords(const std::string& path, const std::vector<Record>& records, const Bytes& trailing = {}) {
    Bytes bytes = xbd::testing::ToBytes(records);
    xbd::testing::Append(bytes, trailing);
    WriteFile(path, bytes);
  }
  void MakeDirectory(const std::string& path);
  // Clears or sets the owner-write bit (the DOS read-only attribute).
  void SetReadOnly(const std::string& path, bool readOnly);
  void Remove(const std::string& path);

  Bytes ReadFile(const std::string& path) const;  // empty when missing
  std::string ReadText(const std::string& path) const;
  bool Exists(const std::string& path);
  bool IsDirectory(const std::string& path);
  // The names in a directory, sorted.
  std::vector<std::string> ListDirectory(const std::string& path);

  // What the routines write to the screen between the two calls.
  void StartScreen();
  std::string Screen();

  MemoryDisk disk;
  BoardDisk board{disk};
  Console console;                 // on standard output, which StartScreen captures
  ConvertRun run{board, console};  // a fresh run for each test
};

}  // namespace xbd::convert::testing
