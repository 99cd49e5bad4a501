// Where a program's screen says that a file is missing or cannot be
// opened, standard error tells why when the file is there, one line
// "<program>: <name>: <cause>", and the screen stays what it was: the same
// bytes as when the file is missing (CONVERT shows the DOS code, 5 then).
// A missing file adds nothing, and a rehearsal tells the same causes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "suite/program_cases.h"
#include "suite/small_boards.h"
#include "testing/board_fixture.h"
#include "testing/board_tree.h"

namespace xbd::testing {
namespace {

// A file whose opening a program's screen depends on.
struct ScreenFile {
  const char* program;  // the case name in AllPrograms()
  const char* path;     // board relative
  const char* dosName;  // as the program names it
};

const ScreenFile kScreenFiles[] = {
    {"recast1", "BOARD.XBD", "BOARD.XBD"}, {"recast1", "USER.XBD", "USER.XBD"},
    {"recast2", "BOARD.XBD", "BOARD.XBD"}, {"recast2", "MSG/MSG.XBD", "MSG\\MSG.XBD"},
    {"hashuser", "USER.XBD", "USER.XBD"},  {"usermend", "USER.XBD", "USER.XBD"},
    {"brdmend", "BOARD.XBD", "BOARD.XBD"}, {"convert", "BOARD.XBD", "BOARD.XBD"},
};

void PrintTo(const ScreenFile& c, std::ostream* out) { *out << c.program << " " << c.path; }

const ProgramCase& ProgramNamed(const std::string& name) {
  for (const ProgramCase& program : AllPrograms())
    if (program.name == name) return program;
  ADD_FAILURE() << "no program " << name;
  return AllPrograms().front();
}

enum class Kind { Missing, ReadOnly, Directory, Fifo };

// What the file is in place of itself, and what standard error says of it.
struct Replacement {
  Kind kind;
  const char* cause;  // "" for none
};

const Replacement kReplacements[] = {
    {Kind::ReadOnly, "is read-only"},
    {Kind::Directory, "is a directory"},
    {Kind::Fifo, "is a FIFO or device"},
};

void Replace(const std::string& path, Kind kind) {
  switch (kind) {
    case Kind::Missing:
      std::remove(path.c_str());
      break;
    case Kind::ReadOnly:
      SetReadOnly(path, true);
      break;
    case Kind::Directory:
      std::remove(path.c_str());
      MakeDirectory(path);
      break;
    case Kind::Fifo:
      std::remove(path.c_str());
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
  }
}

RunResult RunWith(const ProgramCase& program, const ScreenFile& file, Kind kind, bool dryRun) {
  TempDir dir;
  WriteTree(dir.path(), SmallBoard(program.board));
  Replace(dir / file.path, kind);
  RunOptions options = OptionsFor(program);
  if (dryRun) options.args.insert(options.args.begin(), "--dry-run");
  options.errorApart = true;
  options.timeoutSeconds = 20;  // a wait on the FIFO fails here
  return Run(program.program, dir.path(), options);
}

class CausesTest : public ::testing::TestWithParam<ScreenFile> {};

TEST_P(CausesTest, NamesTheCauseUnderTheScreenOfAMissingFile) {
  const ScreenFile& file = GetParam();
  const ProgramCase& program = ProgramNamed(file.program);
  const RunResult missing = RunWith(program, file, Kind::Missing, false);
  EXPECT_EQ(missing.err, "") << "a missing file adds nothing";
  std::string screen = missing.out;
  if (program.program == std::string("xbd-convert")) {
    const std::string codeTwo = "\n2\n\n\a\a", codeFive = "\n5\n\n\a\a";
    const std::size_t at = screen.find(codeTwo);
    ASSERT_NE(at, std::string::npos) << screen;
    screen.replace(at, codeTwo.size(), codeFive);
  }
  for (const Replacement& replacement : kReplacements) {
    SCOPED_TRACE(replacement.cause);
    const RunResult real = RunWith(program, file, replacement.kind, false);
    ASSERT_FALSE(real.timedOut);
    EXPECT_EQ(real.status, missing.status);
    EXPECT_EQ(real.out, screen);
    EXPECT_EQ(real.err, std::string(program.program) + ": " + file.dosName + ": " + replacement.cause + "\n");

    const RunResult dry = RunWith(program, file, replacement.kind, true);
    EXPECT_EQ(dry.out, real.out);
    EXPECT_EQ(dry.err.rfind(real.err + "\nDry run: no file was changed.", 0), 0u) << dry.err;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, CausesTest, ::testing::ValuesIn(kScreenFiles),
                         [](const ::testing::TestParamInfo<ScreenFile>& info) {
                           std::string name = std::string(info.param.program) + "_";
                           for (const char* c = info.param.path; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace xbd::testing
