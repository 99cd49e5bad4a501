#include "convert/header_file_conversion.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/sample_records.h"
#include "testing/testing_board_in_memory.h"

namespace xbd::convert {
namespace {

using testing::InBoardDirectory;
using xbd::testing::SampleHeader;

class HeaderFileTest : public InBoardDirectory {};

// The date goes back to the area step as the converter's result: the first
// record's, or the undated area's when there is no first record.
TEST_F(HeaderFileTest, GivesTheAreaDateOfTheFirstRecord) {
  WriteRecords(Path("GENERAL.225"), std::vector<MessageHeader225>{SampleHeader(1, "03/15/1991", 'D'),
                                                                  SampleHeader(2, "12/31/1999", 'R')});
  WriteFile(Path("EMPTY.225"), {});
  StartScreen();
  EXPECT_EQ(ConvertHeaderFile(run, "GENERAL.HDR", "GENERAL.225"), "03-15-91");
  EXPECT_EQ(ConvertHeaderFile(run, "EMPTY.HDR", "EMPTY.225"), kUndatedArea);
  EXPECT_EQ(ConvertHeaderFile(run, "MISSING.HDR", "MISSING.225"), kUndatedArea);
  Screen();
  EXPECT_EQ(ReadFile(Path("GENERAL.HDR")).size(), 2 * sizeof(MessageHeader226));
  EXPECT_EQ(run.log.ErrorCount, 1);  // the missing file
}

TEST(AreaDateFromTest, TakesCharactersOneFourAndNineInPairs) {
  struct Case {
    const char* date;
    const char* dashed;
  };
  const Case cases[] = {
      {"03/15/1991", "03-15-91"},
      {"1/5/91", "1/-/9-"},
      {"", "--"},
      {"03/15/19", "03-15-"},
  };
  for (const Case& c : cases) {
    String<10> date;
    date = c.date;
    EXPECT_EQ(AreaDateFrom(date), c.dashed) << c.date;
  }
}

}  // namespace
}  // namespace xbd::convert
