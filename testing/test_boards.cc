/*
 * Writes boards in layers, each function building on the one before. WriteBoard lays down the
 * system, user and index files and the directories, WriteCleanBoardWithAllFiles adds the empty
 * tables, and WriteBoardWithEveryFile then writes filled files over those tables and adds the
 * rest.
 */
#include "testing/test_boards.h"

#include <vector>

#include "testing/board_fixture.h"
#include "testing/record_bytes.h"
#include "testing/sample_records.h"

namespace xbd::testing {

// Only the separators change; case and a final separator stay. "MSG\" becomes root + "/MSG/", and
// an empty name gives root + "/".
std::string HostName(const std::string& root, std::string dosName) {
  for (char& c : dosName)
    if (c == '\\') c = '/';
  return root + "/" + dosName;
}

void WriteBoard(const std::string& dir, const BoardPaths& paths) {
  SystemRecord206 system = SampleSystemRecord(1);
  system.MessagePath = paths.messagePath;
  system.FileSectionPath = paths.fileSectionPath;
  system.SectionBitOne.raw = paths.sectionBitOne;
  system.SectionBitTwo.raw = paths.sectionBitTwo;
  WriteRecords(dir + "/BOARD.XBD", std::vector<SystemRecord206>{system});
  WriteRecords(dir + "/USER.XBD", std::vector<UserRecord206>{SampleUserRecord(1), SampleUserRecord(2)});

  std::vector<std::string> sysop(11);
  sysop[0] = "SYSOP";
  sysop[4] = "THE BOSS";
  // The 100 trailing bytes are less than one index record, so whole records number three, which is
  // kIndexUsers.
  WriteRecords(
      dir + "/PRIMARY.NDX",
      std::vector<PrimaryIndexRecord>{IndexRecord(sysop), IndexRecord({"SECOND USER"}), IndexRecord({})},
      Bytes(100, 'x'));

  // An empty path means the main directory itself, which needs no making.
  for (const std::string& path : {paths.messagePath, paths.fileSectionPath})
    if (!path.empty()) MakeDirectory(HostName(dir, path));
}

void WriteCleanBoardWithAllFiles(const std::string& dir, const BoardPaths& paths) {
  WriteBoard(dir, paths);
  // The file name is appended directly to the path, so a path must be empty or end in a backslash:
  // "MSG\" gives "MSG\MSG.XBD", but "MSG" would give "MSGMSG.XBD".
  WriteFile(HostName(dir, paths.messagePath + "MSG.XBD"), {});
  WriteFile(HostName(dir, paths.fileSectionPath + "MAINFILE.XBD"), {});
  WriteFile(dir + "/EVENT.XBD", {});
}

// The literal /MSG and /FILES below rely on the default BoardPaths, which the first call uses; a
// change of those defaults must be made here too.
void WriteBoardWithEveryFile(const std::string& dir) {
  WriteCleanBoardWithAllFiles(dir);
  WriteRecords(dir + "/MSG/MSG.XBD", std::vector<MessageAreaRecord206>{SampleArea(1, "GENERAL", "GENERAL"),
                                                                       SampleArea(2, "$", "SYSOP")});
  WriteRecords(dir + "/MSG/GENERAL.HDR", std::vector<MessageHeader225>{SampleHeader(1, "03/15/1991", 'D'),
                                                                       SampleHeader(2, "03/16/1991", 'R')});
  WriteRecords(dir + "/FILES/MAINFILE.XBD",
               std::vector<FileSectionRecord225>{SampleSection(1, "UPLOADS", "FILES\\", "UPLOADS")});
  WriteRecords(dir + "/FILES/UPLOADS.XBD", std::vector<FileEntryRecord225>{SampleEntry(1)});
  WriteFile(dir + "/EVENT.XBD", PatternBytes(133, 1));
  WriteFile(dir + "/PROTO.XBD", PatternBytes(212, 2));
  WriteRecords(dir + "/DOORMAIN.XBD", std::vector<DoorRecord225>{DoorEntry(3, 'd', "GAMES")});
  WriteFile(dir + "/GAMES.XBD", {});
  // Each program file holds its own name as text, so a test can still tell which one it was after
  // a rename.
  for (const char* program :
       {"XBD.EXE", "XBD.OVR", "XBDDSORT.EXE", "XBDPURGE.EXE", "XBDEXPRT.EXE", "XBDUSER.EXE"})
    WriteText(dir + "/" + program, program);
  WriteText(dir + "/XBDOLD.225", "left by an earlier run");
}

}  // namespace xbd::testing
