// HASHUSER and USERMEND rewrite USER.XBD 936 bytes at a time. A user file
// in another layout is refused before anything is written: one line that
// names the layout, the file untouched, status 1 as for their other
// refusals. A size that 936-byte records fit as well is no other layout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testing/board_fixture.h"
#include "testing/record_bytes.h"
#include "testing/screen.h"

namespace xbd {
namespace {

using namespace xbd::testing;

const std::string kPre206 =
    "USER.XBD holds 919-byte user records, the layout before version 2.06: run RECAST1 first. "
    "Nothing was changed.";
const std::string k226 =
    "USER.XBD holds 1920-byte user records, the layout of version 2.26, which this program does "
    "not work on. Nothing was changed.";

struct LayoutCase {
  const char* program;
  std::size_t size;       // of USER.XBD
  std::string refusal;    // empty: not refused
  std::string screenEnd;  // after the refusal line
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.program << " " << c.size; }

class UserLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UserLayoutTest, OtherLayoutsAreRefusedBeforeAnythingIsWritten) {
  const LayoutCase& c = GetParam();
  TempDir dir;
  const Bytes users = PatternBytes(c.size, 3);
  WriteFile(dir / "USER.XBD", users);
  RunOptions options;
  options.input = "y\n";  // HASHUSER must not even ask
  RunResult run = xbd::testing::Run(c.program, dir.path(), options);
  EXPECT_EQ(run.status, c.refusal.empty() ? 0 : 1) << run.out;
  if (c.refusal.empty()) {
    EXPECT_EQ(run.out.find("Nothing was changed."), std::string::npos) << run.out;
    EXPECT_NE(ReadFile(dir / "USER.XBD"), users);
  } else {
    EXPECT_EQ(run.out, "\n" + c.refusal + "\n" + c.screenEnd);
    EXPECT_EQ(ReadFile(dir / "USER.XBD"), users);
  }
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"USER.XBD"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, UserLayoutTest,
                         ::testing::Values(LayoutCase{"xbd-hashuser", 3 * 919, kPre206, "\n"},
                                           LayoutCase{"xbd-hashuser", 2 * 1920, k226, "\n"},
                                           LayoutCase{"xbd-usermend", 3 * 919, kPre206, ""},
                                           LayoutCase{"xbd-usermend", 2 * 1920, k226, ""},
                                           // 80 records of 936 bytes are 39 of 1920 as well.
                                           LayoutCase{"xbd-hashuser", 74880, "", ""},
                                           LayoutCase{"xbd-usermend", 74880, "", ""}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return std::string(info.param.program + 4) + "_" + std::to_string(info.param.size);
                         });

}  // namespace
}  // namespace xbd
