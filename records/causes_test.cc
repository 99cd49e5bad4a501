#include "records/causes.h"

#include <gtest/gtest.h>

#include "disk/memory_disk.h"

namespace xbd {
namespace {

// Why a file that exists did not open; the owner-write bit counts only for
// an open that writes. The memory disk has no words of a host's.
TEST(CausesTest, TellsWhatTheFileIsInsteadOfAFileThatOpens) {
  MemoryDisk disk;
  BoardDisk board{disk};
  disk.AddDirectory("/b/USER.XBD");
  disk.AddOther("/b/BOARD.XBD");
  disk.AddFile("/b/MSG.XBD", "x", /*ownerWritable=*/false);
  disk.AddFile("/b/EVENT.XBD", "x");
  disk.SetCurrentDirectory("/b");
  struct Case {
    const char* name;
    OpenMode mode;
    const char* cause;
  } cases[] = {
      {"USER.XBD", OpenMode::ReadWrite, "is a directory"},
      {"board.xbd", OpenMode::ReadOnly, "is a FIFO or device"},
      {"MSG.XBD", OpenMode::ReadWrite, "is read-only"},
      {"MSG.XBD", OpenMode::ReadOnly, ""},
      {"EVENT.XBD", OpenMode::ReadWrite, ""},
      {"PROTO.XBD", OpenMode::ReadWrite, ""},       // missing: the screen says all
      {"NOWHERE\\X.XBD", OpenMode::ReadWrite, ""},  // so is a missing directory
      {"", OpenMode::ReadWrite, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WhyNotOpened(board, c.name, c.mode), c.cause) << c.name << " " << static_cast<int>(c.mode);
}

}  // namespace
}  // namespace xbd
