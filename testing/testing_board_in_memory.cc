/*
 * Gives each test a memory disk with /board as current directory, and passes the fixture's file
 * helpers straight to that disk. Screen text takes another way: the routines write to the console,
 * which is flushed to standard output, where gtest captures it. A test calls StartScreen before
 * the routine and Screen after it; TearDown then flushes the rest and checks for open files.
 */
#include "testing/testing_board_in_memory.h"

#include <algorithm>
#include <cstdlib>

#include "records/console.h"
#include "records/failure.h"

namespace xbd::convert::testing {

InBoardDirectory::InBoardDirectory() {
  // Drive C names the host's directory of this variable; unmapped, a name
  // on drive C stays where it is and reaches nothing of the host.
  ::unsetenv("XBD_DRIVE_C");
  disk.AddDirectory(Path(""));
  disk.SetCurrentDirectory(Path(""));
}

void InBoardDirectory::TearDown() {
  console.FlushScreen();  // what a routine wrote goes out with this test
  // The index file is closed before the count, since its handle belongs to the run and would
  // otherwise be taken for one left open by a routine.
  run.userNames.CloseIndexFile();
  EXPECT_EQ(disk.OpenHandles(), 0u) << "a routine left a file open";
}

void InBoardDirectory::WriteFile(const std::string& path, const Bytes& bytes) {
  disk.AddFile(path, std::string(bytes.begin(), bytes.end()));
}

void InBoardDirectory::WriteText(const std::string& path, const std::string& text) {
  disk.AddFile(path, text);
}

void InBoardDirectory::MakeDirectory(const std::string& path) { disk.AddDirectory(path); }

// The file is added again with its present contents; the last argument says whether it is
// writable, hence the negation.
void InBoardDirectory::SetReadOnly(const std::string& path, bool readOnly) {
  disk.AddFile(path, disk.Contents(path), !readOnly);
}

// The result is dropped on purpose, so a failed delete does not fail the test here.
void InBoardDirectory::Remove(const std::string& path) { Ignored(disk.Delete(path)); }

Bytes InBoardDirectory::ReadFile(const std::string& path) const {
  const std::string bytes = disk.Contents(path);
  return Bytes(bytes.begin(), bytes.end());
}

std::string InBoardDirectory::ReadText(const std::string& path) const { return disk.Contents(path); }

bool InBoardDirectory::Exists(const std::string& path) { return disk.Look(path).kind != EntryKind::Missing; }

bool InBoardDirectory::IsDirectory(const std::string& path) {
  return disk.Look(path).kind == EntryKind::Directory;
}

std::vector<std::string> InBoardDirectory::ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  EXPECT_EQ(disk.List(path, &names), 0) << path;
  // Sorted so that expected lists do not depend on the order in which the disk gives the names.
  std::sort(names.begin(), names.end());
  return names;
}

void InBoardDirectory::StartScreen() { ::testing::internal::CaptureStdout(); }

// The flush must come first, or text still held by the console would miss the capture. Reading the
// capture also ends it, so each call needs its own StartScreen.
std::string InBoardDirectory::Screen() {
  console.FlushScreen();
  return ::testing::internal::GetCapturedStdout();
}

}  // namespace xbd::convert::testing
