/*
 * Pins down how a file size picks a record layout and how the refusal line is worded. One
 * table-driven test feeds EraBySize the record sizes of a file kind, a byte count and the layout
 * the program works on, and compares the layout it tells. The other compares whole sentences from
 * WrongLayoutLine, so a changed word, space or full stop fails it. No file is opened; the sizes
 * are plain numbers.
 */
#include "layouts/stage_by_size.h"

#include <gtest/gtest.h>

namespace xbd {
namespace {

struct SizeCase {
  const EraRecordSizes* sizes;
  std::int64_t bytes;
  LayoutEra expected;  // the layout the program works on
  // Any is the answer for sizes that hold no whole number of records, and also for 0 and -1,
  // although 0 divides evenly by 998, 1062 and 920.
  LayoutEra told;
};

// The program's own layout wins wherever its records fit; otherwise the
// oldest layout whose records fit; a size that none fits is left alone.
TEST(StageBySizeTest, TheSizeTellsTheEra) {
  const SizeCase cases[] = {
      {&kSystemFileSizes, 1062, LayoutEra::V206To225, LayoutEra::V206To225},
      {&kSystemFileSizes, 998, LayoutEra::V206To225, LayoutEra::Pre206},
      {&kSystemFileSizes, 920, LayoutEra::V206To225, LayoutEra::V226},
      {&kSystemFileSizes, 3 * 920, LayoutEra::V206To225, LayoutEra::V226},
      {&kSystemFileSizes, 920 * 1062 / 2, LayoutEra::V206To225, LayoutEra::V206To225},
      {&kSystemFileSizes, 998 * 531, LayoutEra::Pre206, LayoutEra::Pre206},      // 1062 * 499 too
      {&kSystemFileSizes, 1062 * 460, LayoutEra::Pre206, LayoutEra::V206To225},  // 920 * 531 too
      {&kSystemFileSizes, 1062 + 920, LayoutEra::V206To225, LayoutEra::Any},
      {&kSystemFileSizes, 921, LayoutEra::V206To225, LayoutEra::Any},
      {&kSystemFileSizes, 0, LayoutEra::V206To225, LayoutEra::Any},
      {&kSystemFileSizes, -1, LayoutEra::Pre206, LayoutEra::Any},
      {&kUserFileSizes, 919 * 1920, LayoutEra::V206To225, LayoutEra::Pre206},
      {&kUserFileSizes, 2 * 1920, LayoutEra::V206To225, LayoutEra::V226},
      {&kUserFileSizes, 80 * 936, LayoutEra::V206To225, LayoutEra::V206To225},  // 39 * 1920 too
      {&kUserFileSizes, 936, LayoutEra::Pre206, LayoutEra::V206To225},
  };
  for (const SizeCase& c : cases)
    EXPECT_EQ(EraBySize(*c.sizes, c.bytes, c.expected), c.told)
        << c.sizes->recordKind << " file of " << c.bytes << " bytes";
}

TEST(StageBySizeTest, TheLineNamesFileRecordsAndLayout) {
  // The last argument is the caller's ending; WrongLayoutLine adds the space and the closing
  // sentence after it.
  EXPECT_EQ(WrongLayoutLine("BOARD.XBD", kSystemFileSizes, LayoutEra::Pre206, ": run RECAST1 first."),
            "BOARD.XBD holds 998-byte system records, the layout before version 2.06: run RECAST1 "
            "first. Nothing was changed.");
  EXPECT_EQ(WrongLayoutLine("C:\\XBD\\USER.XBD", kUserFileSizes, LayoutEra::V206To225, "."),
            "C:\\XBD\\USER.XBD holds 936-byte user records, the layout of versions 2.06 to 2.25. "
            "Nothing was changed.");
}

}  // namespace
}  // namespace xbd
