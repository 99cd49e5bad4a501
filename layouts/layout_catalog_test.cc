/*
 * Checks the catalog from both ends: each layout must be reachable by its own name, and file names
 * with sizes must lead to the expected layout or to none. The last test runs sample file names
 * through the name rules and compares the result with the full catalog, so a layout that no rule
 * offers is noticed.
 */
#include "layouts/layout_catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace xbd {
namespace {

TEST(LayoutCatalogTest, EveryLayoutIsFoundByItsOwnNameOnce) {
  std::set<std::string> names;
  for (const Layout* layout : AllLayouts()) {
    // insert reports false in second when the name is already in the set, which exposes a
    // duplicate.
    EXPECT_TRUE(names.insert(layout->name).second) << layout->name;
    EXPECT_EQ(FindLayout(layout->name), layout);
  }
  // Has to be raised along with each row added to the catalog.
  EXPECT_EQ(names.size(), 21u);
  EXPECT_EQ(FindLayout("UserRecord"), nullptr);
  EXPECT_EQ(EraOf(*FindLayout("UserRecordPre206")), LayoutEra::Pre206);
  EXPECT_EQ(EraOf(*FindLayout("MessageHeader225")), LayoutEra::V206To225);
  EXPECT_EQ(EraOf(*FindLayout("DoorRecord226")), LayoutEra::V226);
  EXPECT_EQ(EraOf(*FindLayout("PrimaryIndexRecord")), LayoutEra::Any);
}

// One row of the table below: a file's name and size, and the layout name expected for them.
struct FileCase {
  const char* name;
  std::uint64_t size;
  const char* layout;  // nullptr: the name and size leave none or several
};

TEST(LayoutCatalogTest, NameAndSizeTellTheLayout) {
  const FileCase cases[] = {
      {"BOARD.XBD", 998, "SystemRecordPre206"},
      {"board.xbd", 1062, "SystemRecord206"},
      {"/b/BOARD.XBD", 920, "SystemRecord226"},
      {"BOARD.XBD", 0, nullptr},
      {"BOARD.XBD", 1000, nullptr},
      {"BOARD.225", 1000, "SystemRecord206"},  // ends in part of a record
      {"BOARD.OLD", 998, "SystemRecordPre206"},
      {"USER.XBD", 919 * 3, "UserRecordPre206"},
      {"USER.XBD", 936 * 2, "UserRecord206"},
      {"USER.XBD", 1920, "UserRecord226"},
      {"USER.XBD", 74880, nullptr},  // 80 records of 936 and 39 of 1920
      {"USER.225", 936, "UserRecord206"},
      {"USER.OLD", 919, "UserRecordPre206"},
      {"PRIMARY.NDX", 343 * 4, "PrimaryIndexRecord"},
      {"PRIMARY.NDX", 0, "PrimaryIndexRecord"},
      {"C:\\XBD\\MSG\\GENERAL.HDR", 0, nullptr},
      {"CONVERT.LOG", 100, nullptr},
      {"GENERAL.MSG", 128, nullptr},
      {"XBD.EXE", 1000, nullptr},
  };
  for (const FileCase& c : cases) {
    const Layout* layout = LayoutOfFile(c.name, c.size);
    // Turning both sides into text lets a missing layout compare as "none" without being
    // dereferenced, and the std::string makes it a comparison of contents, not of pointers.
    EXPECT_EQ(layout ? std::string(layout->name) : "none", c.layout ? c.layout : "none")
        << c.name << " of " << c.size << " bytes";
  }
}

TEST(LayoutCatalogTest, EveryLayoutIsNamedForSomeFile) {
  // Each layout is named for some file, and a kept file only for the
  // layouts of the version before.
  std::set<const Layout*> named;
  // Between them these names reach all the rules for current files; FILES.XBD stands for the
  // general .XBD rule and A.HDR for the header rule.
  for (const char* file : {"BOARD.XBD", "USER.XBD", "MSG.XBD", "MAINFILE.XBD", "EVENT.XBD", "PROTO.XBD",
                           "DOORMAIN.XBD", "A.HDR", "FILES.XBD", "PRIMARY.NDX"})
    for (const Layout* layout : LayoutsNamedFor(file)) named.insert(layout);
  // The set drops repeats, such as the door layouts offered for both DOORMAIN.XBD and FILES.XBD,
  // so equal counts mean full coverage.
  EXPECT_EQ(named.size(), AllLayouts().size());
  for (const char* file : {"BOARD.225", "USER.225", "MSG.225", "MAINFILE.225", "EVENT.225", "PROTO.225",
                           "DOORFILE.225", "GENERAL.225"})
    for (const Layout* layout : LayoutsNamedFor(file))
      EXPECT_EQ(EraOf(*layout), LayoutEra::V206To225) << file << ": " << layout->name;
}

}  // namespace
}  // namespace xbd
