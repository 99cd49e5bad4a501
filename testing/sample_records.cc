/*
 * Builds test records in a fixed order: SampleRecord fills the whole record, strings that the
 * layout does not reach are made half full, and only then are single fields set, because the fill
 * overwrites every byte. DoorEntry and IndexRecord use no layout and start from the bare pattern
 * and from ZeroRecord.
 */
#include "testing/sample_records.h"

namespace xbd::testing {

SystemRecord206 SampleSystemRecord(unsigned seed) {
  SystemRecord206 r = SampleRecord<SystemRecord206>(kSystemRecord206Layout, seed);
  // Without this the length bytes inside the blocks would hold pattern values, which can exceed
  // the string's room; the pattern for seed 1, for example, begins with 101.
  for (TwinBlock& twin : r.TwinBlocks) {
    HalfFull(twin.TwinTextA);
    HalfFull(twin.TwinTextB);
  }
  r.ByteD = 0;
  r.ByteN = 0;
  r.ByteO = 0;
  r.DigitCode = 0;
  // Only the lengths become 0; the pattern stays behind as stray text.
  r.MessagePath.length = 0;
  r.FileSectionPath.length = 0;
  return r;
}

UserRecord206 SampleUserRecord(unsigned seed) {
  UserRecord206 r = SampleRecord<UserRecord206>(kUserRecord206Layout, seed);
  HalfFull(r.UserTextSlots);
  r.UserSelector = 0;
  r.UserDigitCode = 0;
  std::memset(r.UserExtraBytes, 0, sizeof r.UserExtraBytes);
  return r;
}

MessageAreaRecord206 SampleArea(unsigned seed, const std::string& name, const std::string& fileName) {
  MessageAreaRecord206 r = SampleRecord<MessageAreaRecord206>(kMessageAreaRecord206Layout, seed);
  HalfFull(r.AreaTextLines);
  r.AreaName = name;
  r.AreaFileName = fileName;
  r.AreaUserNumber = 1;
  r.AreaUserSlot = 0;
  return r;
}

MessageHeader225 SampleHeader(unsigned seed, const std::string& date, char status) {
  MessageHeader225 r = SampleRecord<MessageHeader225>(kMessageHeader225Layout, seed);
  r.MessageDate = date;
  r.HeaderStatus = status;
  // Sender and receiver have different numbers, so a program that swaps them is noticed.
  r.FromUserNumber = 1;
  r.FromSlot = 0;
  r.ToUserNumber = 2;
  r.ToSlot = 0;
  return r;
}

FileSectionRecord225 SampleSection(unsigned seed, const std::string& name, const std::string& dir,
                                   const std::string& fileName) {
  FileSectionRecord225 r = SampleRecord<FileSectionRecord225>(kFileSectionRecord225Layout, seed);
  r.SectionName = name;
  r.SectionDir = dir;
  r.SectionFileName = fileName;
  r.SectionUserNumber = 1;
  r.SectionUserSlot = 0;
  return r;
}

FileEntryRecord225 SampleEntry(unsigned seed) {
  FileEntryRecord225 r = SampleRecord<FileEntryRecord225>(kFileEntryRecord225Layout, seed);
  HalfFull(r.EntryLines);
  r.EntryUserNumber = 1;
  return r;
}

DoorRecord225 DoorEntry(unsigned seed, char type, const std::string& name) {
  DoorRecord225 r = PatternRecord<DoorRecord225>(seed);
  r.DoorEntryName = name;
  r.DoorEntryType = type;
  return r;
}

PrimaryIndexRecord IndexRecord(const std::vector<std::string>& slots) {
  PrimaryIndexRecord record;
  ZeroRecord(record);
  // `slots` must hold no more names than NameSlots has room for.
  for (std::size_t i = 0; i < slots.size(); ++i) record.NameSlots[i] = slots[i];
  return record;
}

}  // namespace xbd::testing
