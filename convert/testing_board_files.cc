/*
 * Builds sample boards whose records have repeatable contents, derived from a seed, so that a test
 * can work out the bytes to expect. The record builders first fill a whole record with a pattern
 * and then overwrite the fields that must make sense, such as names, paths and user numbers. The
 * board writers build on each other: WriteBoard makes the directories, WriteCleanBoardWithAllFiles
 * puts empty files into them, and WriteSampleBoard replaces these with filled ones.
 */
#include "convert/testing_board_files.h"

#include "records/field_table.h"

namespace xbd::convert::testing {
namespace {

template <typename Record>
void FillSample(Record& record, const Layout& layout, int seed) {
  std::uint8_t* bytes = RecordBytes(record);
  // The sum is cut to its low 8 bits: seed 1 gives 56, 63, 70 and so on, and wraps past 255.
  for (std::size_t i = 0; i < sizeof(Record); ++i)
    bytes[i] = static_cast<std::uint8_t>(seed * 53 + i * 7 + 3);
  for (const FieldInfo& f : layout.fields) {
    // The first byte of a string is its length, and a pattern byte there could exceed the capacity
    // of width - 1. Half the capacity always fits: width 31 gives 15. The text itself keeps its
    // pattern bytes.
    if (f.kind == FieldKind::String) bytes[f.offset] = static_cast<std::uint8_t>((f.width - 1) / 2);
    if (f.kind == FieldKind::Boolean) bytes[f.offset] = 0;
  }
}

// Sets the length in every element of an array of strings; it must run after FillSample, which
// would overwrite it.
template <std::size_t N, std::size_t K>
void HalfFull(String<N> (&texts)[K]) {
  for (String<N>& text : texts) text.length = static_cast<std::uint8_t>(N / 2);
}

}  // namespace

PrimaryIndexRecord IndexRecord(const std::vector<std::string>& slots) {
  PrimaryIndexRecord record;
  ZeroRecord(record);
  // Slots without a name stay zero from ZeroRecord. The loop has no bound of its own, so the
  // caller must not pass more names than the record has slots.
  for (std::size_t i = 0; i < slots.size(); ++i) record.NameSlots[i] = slots[i];
  return record;
}

void WriteBoard(const std::string& dir, const BoardPaths& paths) {
  SystemRecord206 system = SampleSystemRecord(1);
  system.MessagePath = paths.messagePath;
  system.FileSectionPath = paths.fileSectionPath;
  system.SectionBitOne.raw = paths.sectionBitOne;
  system.SectionBitTwo.raw = paths.sectionBitTwo;
  WriteSystemFile(dir, {system});
  WriteUserFile(dir, {SampleUserRecord(1), SampleUserRecord(2)});

  // Names only slots 0 and 4, leaving empty ones between and after them; the next index record has
  // one name and the last has none.
  std::vector<std::string> sysop(11);
  sysop[0] = "SYSOP";
  sysop[4] = "THE BOSS";
  WriteRecords(dir + "/PRIMARY.NDX",
               std::vector<PrimaryIndexRecord>{IndexRecord(sysop), IndexRecord({"SECOND USER"}),
                                               IndexRecord({})},
               Bytes(100, 'x'));

  for (const std::string& path : {paths.messagePath, paths.fileSectionPath}) {
    std::string host = path;
    for (char& c : host)
      if (c == '\\') c = '/';
    if (!host.empty()) xbd::testing::MakeDirectory(dir + "/" + host);
  }
}

void WriteCleanBoardWithAllFiles(const std::string& dir, const BoardPaths& paths) {
  WriteBoard(dir, paths);
  auto hostDir = [&](std::string path) {
    for (char& c : path)
      if (c == '\\') c = '/';
    // Both "MSG" and "MSG\" end as "MSG/", ready for a file name. An empty path gets no slash and
    // means the main directory.
    if (!path.empty() && path.back() != '/') path += '/';
    return dir + "/" + path;
  };
  xbd::testing::WriteFile(hostDir(paths.messagePath) + "MSG.XBD", {});
  xbd::testing::WriteFile(hostDir(paths.fileSectionPath) + "MAINFILE.XBD", {});
  xbd::testing::WriteFile(dir + "/EVENT.XBD", {});
}

void WriteSampleBoard(const std::string& dir) {
  // Has to come first, since it makes the directories and its empty files would otherwise replace
  // the filled ones. The paths below are fixed, so the default BoardPaths must lead to MSG and
  // FILES.
  WriteCleanBoardWithAllFiles(dir);
  WriteRecords(dir + "/MSG/MSG.XBD",
               std::vector<MessageAreaRecord206>{SampleArea(1, "GENERAL", "GENERAL"),
                                                 SampleArea(2, "$", "SYSOP")});
  WriteRecords(dir + "/MSG/GENERAL.HDR",
               std::vector<MessageHeader225>{SampleHeader(1, "03/15/1991", 'D'),
                                             SampleHeader(2, "03/16/1991", 'R')});
  WriteRecords(dir + "/FILES/MAINFILE.XBD", std::vector<FileSectionRecord225>{
                                                SampleSection(1, "UPLOADS", "FILES\\", "UPLOADS")});
  WriteRecords(dir + "/FILES/UPLOADS.XBD", std::vector<FileEntryRecord225>{SampleEntry(1)});
  xbd::testing::WriteFile(dir + "/EVENT.XBD", PatternRecord(1, 133));
  xbd::testing::WriteFile(dir + "/PROTO.XBD", PatternRecord(2, 212));
  WriteRecords(dir + "/DOORMAIN.XBD", std::vector<DoorRecord225>{DoorEntry(3, 'd', "GAMES")});
  xbd::testing::WriteFile(dir + "/GAMES.XBD", {});
  // Each program file holds its own name as text, so its content still identifies it after a
  // rename.
  for (const char* program :
       {"XBD.EXE", "XBD.OVR", "XBDDSORT.EXE", "XBDPURGE.EXE", "XBDEXPRT.EXE", "XBDUSER.EXE"})
    xbd::testing::WriteText(dir + "/" + program, program);
  // Matches XBD*.225, the pattern by which ShellCommand deletes old program files.
  xbd::testing::WriteText(dir + "/XBDOLD.225", "left by an earlier run");
}

MessageAreaRecord206 SampleArea(int seed, const std::string& name, const std::string& fileName) {
  MessageAreaRecord206 r;
  FillSample(r, kMessageAreaRecord206Layout, seed);
  HalfFull(r.AreaTextLines);
  r.AreaName = name;
  r.AreaFileName = fileName;
  r.AreaUserNumber = 1;
  r.AreaUserSlot = 0;
  return r;
}

MessageHeader225 SampleHeader(int seed, const std::string& date, char status) {
  MessageHeader225 r;
  FillSample(r, kMessageHeader225Layout, seed);
  r.MessageDate = date;
  r.HeaderStatus = status;
  // Fixed sender and receiver replace the pattern's numbers, so every seed names the same two
  // users.
  r.FromUserNumber = 1;
  r.FromSlot = 0;
  r.ToUserNumber = 2;
  r.ToSlot = 0;
  return r;
}

FileSectionRecord225 SampleSection(int seed, const std::string& name, const std::string& dir,
                                   const std::string& fileName) {
  FileSectionRecord225 r;
  FillSample(r, kFileSectionRecord225Layout, seed);
  r.SectionName = name;
  r.SectionDir = dir;
  r.SectionFileName = fileName;
  r.SectionUserNumber = 1;
  r.SectionUserSlot = 0;
  return r;
}

FileEntryRecord225 SampleEntry(int seed) {
  FileEntryRecord225 r;
  FillSample(r, kFileEntryRecord225Layout, seed);
  HalfFull(r.EntryLines);
  r.EntryUserNumber = 1;
  return r;
}

DoorRecord225 DoorEntry(int seed, char type, const std::string& name) {
  DoorRecord225 r;
  Bytes bytes = PatternRecord(seed, sizeof r);
  // Copies the raw pattern over the whole record; apart from the name and type set below, no field
  // is adjusted, not even string lengths.
  std::memcpy(&r, bytes.data(), sizeof r);
  r.DoorEntryName = name;
  r.DoorEntryType = type;
  return r;
}

Bytes PatternRecord(int seed, std::size_t size) {
  Bytes bytes(size);
  // Counts up from the seed and wraps after 255: seed 2 with size 212 gives 2 to 213.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i);
  return bytes;
}

std::vector<std::string> ScreenLines(const std::string& screen) {
  // Splits at LF only, so the carriage returns of the record counter stay inside their line.
  return xbd::testing::SplitLines(screen, "\n");
}

std::vector<std::string> LogLines(const std::string& log) {
  return xbd::testing::SplitLines(log, "\r\n");
}

}  // namespace xbd::convert::testing
