// The failures of the message, file section, event and door converters,
// called directly: every message line and follow-up line, each counted
// once, and nothing left under the new name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "convert/door_file_conversion.h"
#include "convert/event_file_conversion.h"
#include "convert/file_section_conversion.h"
#include "convert/header_file_conversion.h"
#include "convert/look_up_user_name.h"
#include "convert/message_area_conversion.h"
#include "convert/transfer_file_conversion.h"
#include "testing/screen.h"
#include "testing/testing_board_in_memory.h"

namespace xbd::convert {
namespace {

using testing::InBoardDirectory;

class ConverterFailureTest : public InBoardDirectory {};

const char* const kHeaderFollowUp = "This error prevents coversion of Message .HDR files.";
const char* const kTransferFollowUp = "This error prevents coversion of Transfer section .XBD files.";

TEST_F(ConverterFailureTest, EveryConverterLogsAndCountsItsOpenAndCreateFailures) {
  struct Case {
    const char* what;
    std::function<void(ConvertRun&)> run;
    std::vector<std::string> log;
    const char* notCreated;  // the new file, which must not be there
  };
  // OLD.225 exists (one 1062-byte block: a whole record of every layout
  // here); MISSING.225 and the directory NODIR do not.
  const Case cases[] = {
      {"areas, old",
       [](ConvertRun& r) { ConvertMessageAreaFile(r, "", "NEW.XBD", "MISSING.225"); },
       {"Unable to open old MSG.XBD.", kHeaderFollowUp},
       "NEW.XBD"},
      {"areas, new",
       [](ConvertRun& r) { ConvertMessageAreaFile(r, "", "NODIR\\NEW.XBD", "OLD.225"); },
       {"Unable to create new MSG.XBD.", kHeaderFollowUp},
       nullptr},
      // The new file is written, but MessageDir + "MSG.XBD" is not it and
      // cannot be opened for the header pass.
      {"areas, header pass",
       [](ConvertRun& r) { ConvertMessageAreaFile(r, "", "NEW.XBD", "OLD.225"); },
       {"Conversion successful.", "Unable to open old MSG.XBD.", kHeaderFollowUp},
       nullptr},
      {"header, old",
       [](ConvertRun& r) { ConvertHeaderFile(r, "NEW.HDR", "MISSING.225"); },
       {"Unable to open old Message .HDR file."},
       "NEW.HDR"},
      {"header, new",
       [](ConvertRun& r) { ConvertHeaderFile(r, "NODIR\\NEW.HDR", "OLD.225"); },
       {"Unable to create new Message .HDR file."},
       nullptr},
      {"sections, old",
       [](ConvertRun& r) { ConvertFileSectionFile(r, {}, "NEW.XBD", "MISSING.225"); },
       {"Unable to open old MAINFILE.XBD.", kTransferFollowUp},
       "NEW.XBD"},
      {"sections, new",
       [](ConvertRun& r) { ConvertFileSectionFile(r, {}, "NODIR\\NEW.XBD", "OLD.225"); },
       {"Unable to create new MAINFILE.XBD.", kTransferFollowUp},
       nullptr},
      {"sections, section pass",
       [](ConvertRun& r) { ConvertFileSectionFile(r, {}, "NEW.XBD", "OLD.225"); },
       {"Conversion successful.", "Unable to open old MAINFILE.XBD.", kTransferFollowUp},
       nullptr},
      {"transfer, old",
       [](ConvertRun& r) { ConvertTransferFile(r, "NEW.XBD", "MISSING.225"); },
       {"Unable to open old Transfer section .XBD file."},
       "NEW.XBD"},
      {"transfer, new",
       [](ConvertRun& r) { ConvertTransferFile(r, "NODIR\\NEW.XBD", "OLD.225"); },
       {"Unable to create new Transfer section .XBD file."},
       nullptr},
      {"events, old",
       [](ConvertRun& r) { ConvertEventFile(r, "NEW.XBD", "MISSING.225"); },
       {"Unable to open old EVENT.XBD."},
       "NEW.XBD"},
      {"events, new",
       [](ConvertRun& r) { ConvertEventFile(r, "NODIR\\NEW.XBD", "OLD.225"); },
       {"Unable to create new EVENT.XBD."},
       nullptr},
      // A table that exists but cannot be opened is not created over.
      {"door table, old",
       [](ConvertRun& r) { ConvertTableFile(r, LogSubject::kDoorMain, "TABLEDIR"); },
       {"Unable to open old DOORMAIN.XBD."},
       nullptr},
      {"door table, new",
       [](ConvertRun& r) { ConvertTableFile(r, LogSubject::kDoorFile, "NODIR\\DOORFILE"); },
       {"Unable to create new DOORFILE.XBD."},
       nullptr},
      {"nested door table, new",
       [](ConvertRun& r) { ConvertTableFile(r, LogSubject::kNestedDoorTable, "NODIR\\GAMES"); },
       {""},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Remove(Path("CONVERT.LOG"));
    Remove(Path("NEW.XBD"));
    ConvertRun fresh(board, console);
    WriteFile(Path("OLD.225"), xbd::testing::PatternBytes(1062, 1));
    MakeDirectory(Path("TABLEDIR.XBD"));
    StartScreen();
    c.run(fresh);
    std::string screen = Screen();
    std::vector<std::string> log = xbd::testing::LogLines(ReadText(Path("CONVERT.LOG")));
    EXPECT_EQ(log, c.log) << screen;
    EXPECT_EQ(fresh.log.ErrorCount, 1) << screen;
    if (c.notCreated) {
      EXPECT_FALSE(Exists(Path(c.notCreated)));
    }
    EXPECT_EQ(ReadFile(Path("OLD.225")), xbd::testing::PatternBytes(1062, 1));
    EXPECT_TRUE(IsDirectory(Path("TABLEDIR.XBD")));
  }
}

}  // namespace
}  // namespace xbd::convert
