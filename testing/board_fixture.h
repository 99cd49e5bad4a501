// Test support: temporary boards, files as bytes, and running the real
// programs on them with a given standard input, environment and limits.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/field_table.h"
#include "records/fields.h"

namespace xbd::testing {

using Bytes = std::vector<std::uint8_t>;

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Makes `directory` the current directory with drive C unmapped, so that
// relative DOS names stay in it; gives the directory to go back to.
std::string EnterDirectory(const std::string& directory);
void LeaveDirectory(const std::string& saved);

// A test (or a parametrised one: Base = ::testing::TestWithParam<T>) that
// works in a fresh temporary directory as its current directory and goes
// back where it was afterwards. A fixture that prepares more calls these
// SetUp and TearDown from its own.
template <typename Base = ::testing::Test>
class InTemporaryDirectory : public Base {
 protected:
  void SetUp() override { saved_ = EnterDirectory(dir_.path()); }
  void TearDown() override { LeaveDirectory(saved_); }
  TempDir dir_;

 private:
  std::string saved_;
};

void WriteFile(const std::string& path, const Bytes& bytes);
void WriteText(const std::string& path, const std::string& text);
Bytes ReadFile(const std::string& path);  // empty when missing
std::string ReadText(const std::string& path);
bool Exists(const std::string& path);
void MakeDirectory(const std::string& path);
// Clears or sets the owner-write bit (the DOS read-only attribute).
void SetReadOnly(const std::string& path, bool readOnly);
// The names in a directory, sorted.
std::vector<std::string> ListDirectory(const std::string& path);

template <typename Record>
Bytes ToBytes(const Record& record) {
  const auto* at = reinterpret_cast<const std::uint8_t*>(&record);
  return Bytes(at, at + sizeof(Record));
}

template <typename Record>
Bytes ToBytes(const std::vector<Record>& records) {
  Bytes out;
  for (const Record& r : records) {
    Bytes one = ToBytes(r);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

// Record `index` of a file's bytes; fails the test when it is not there.
template <typename Record>
Record RecordAt(const Bytes& bytes, std::size_t index) {
  Record r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  EXPECT_GE(bytes.size(), (index + 1) * sizeof(Record)) << "record " << index << " missing";
  if (bytes.size() >= (index + 1) * sizeof(Record))
    std::memcpy(static_cast<void*>(&r), bytes.data() + index * sizeof(Record), sizeof r);
  return r;
}

// Gtest assertion: both records equal, else names the first differing field.
::testing::AssertionResult SameRecord(const Layout& layout, const void* expected, const void* actual);

template <typename Record>
::testing::AssertionResult SameRecord(const Layout& layout, const Record& expected, const Record& actual) {
  return SameRecord(layout, static_cast<const void*>(&expected), static_cast<const void*>(&actual));
}

struct RunOptions {
  std::vector<std::string> args;
  std::string input;                                     // standard input; closed after it
  std::vector<std::pair<std::string, std::string>> env;  // added or replaced
  std::optional<long> fileSizeLimit;                     // RLIMIT_FSIZE in bytes
  int timeoutSeconds = 60;
  int sigintAfterOutput = -1;  // send SIGINT once this many bytes are out
  // Starts the program with standard input or output closed (standard
  // error still goes where the output is read).
  bool closeInput = false;
  bool closeOutput = false;
  // Standard error read apart into RunResult::err, so that `out` is the
  // screen alone.
  bool errorApart = false;
  // Programs run with XBD_SKIP_SYNC=1 (see records/stable_storage.h) unless
  // this is set: the suite's thousands of runs side by side would each wait
  // for all that the others wrote. Tests of the sync itself set it.
  bool syncToDisk = false;
};

struct RunResult {
  int status = -1;  // exit status, or 128 + signal
  bool signaled = false;
  bool timedOut = false;
  std::string out;           // standard output and standard error, interleaved
  long peakResidentKiB = 0;  // the program's ru_maxrss (Run only)
  std::string err;           // standard error, when read apart (errorApart)
};

// Options that give the program only its arguments.
RunOptions WithArgs(std::vector<std::string> args);

// Run options whose Nth file operation fails with `code` (see
// records/fault_injection.h).
RunOptions FailingAt(int operation, int code);

// The path of a program built into the bin directory ("xbd-convert").
std::string ProgramPath(const std::string& name);

// Runs a program in `directory` and waits for it.
RunResult Run(const std::string& program, const std::string& directory, const RunOptions& options = {});

// Runs a program in `directory` with a terminal as its standard input,
// output and error (a pseudo-terminal that passes bytes unchanged), as an
// operator runs it; `input` is typed on it. Only the arguments, the
// environment, the file size limit and the time-out of the options apply.
RunResult RunOnTerminal(const std::string& program, const std::string& directory,
                        const RunOptions& options = {});

// Lines of a text split on "\n" (screen) or "\r\n" (log); a last line
// without its end is kept.
std::vector<std::string> SplitLines(const std::string& text, const std::string& end);

}  // namespace xbd::testing
