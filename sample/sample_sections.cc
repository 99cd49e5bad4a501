/*
 * Builds a sample board's list of file sections and, for the sections that offer files, the list
 * of those files. WriteFileSections appends one record per index and passes the record on to
 * WriteTransferFile, which takes directory and file name from it, so the file lies where the
 * record says. The number of files is needed in both places, and EntryCount works it out afresh
 * from its own stream instead of handing it over.
 */
#include "sample/sample_sections.h"

#include <iterator>
#include <string>

#include "sample/sample_calendar.h"
#include "sample/sample_system.h"
#include "sample/sample_words.h"

namespace xbd::sample {
namespace {

constexpr int kKinds = static_cast<int>(std::size(words::kSectionKinds));
constexpr int kFileBases = static_cast<int>(std::size(words::kFileBases));

// A section's directory below the file section directory, in the 20
// characters that a section record holds: the kind's own directory, or
// when that does not fit behind a long file section directory, the
// prefix of its file names (at most four characters).
std::string SectionDirectory(const std::string& fileSectionPath, const words::SectionKind& kind) {
  std::string dir = fileSectionPath + std::string(kind.dir) + "\\";
  // With the longest file section directory allowed, 15 characters, a prefix of four and the
  // backslash make exactly 20.
  if (dir.size() > decltype(FileSectionRecord225::SectionDir)::capacity)
    dir = fileSectionPath + std::string(kind.prefix) + "\\";
  return dir;
}

// How many files a section lists: at most one of each base name. The
// section record tells the count too, so it has a stream of its own.
int EntryCount(const SampleContext& board, int index) {
  // Each section owns two stream numbers, the even one for its count and the odd one for its
  // entries: section 3 uses 6 and 7. A new generator on every call is what makes repeated calls
  // agree.
  SampleRandom random(board.seed(), Stream::Entries, 2 * static_cast<std::uint64_t>(index));
  return random.Between(3, kFileBases);
}

FileEntryRecord225 SampleEntry(const SampleContext& board, SampleRandom& random, int firstBase, int k) {
  FileEntryRecord225 e;
  ZeroRecord(e);
  // Consecutive base names, wrapping at the end of the list. With ten bases and firstBase 8, the
  // entries take 8, 9, 0, 1 and so on. Since a section lists no more than kFileBases files, no
  // base comes twice, whatever extensions are picked.
  e.EntryFileName = std::string(words::kFileBases[(firstBase + k) % kFileBases]) + "." +
                    std::string(random.Pick(words::kFileExtensions));
  e.EntryWordA = static_cast<std::uint16_t>(random.Between(5, 1400));  // kilobytes
  e.EntryTextA = ShortDate(DateFromDays(random.Between(0, 5 * 365)));  // uploaded
  e.EntryLines[0] = random.Pick(words::kFileLines);
  if (random.Percent(50)) e.EntryLines[1] = random.Pick(words::kFileLines);
  e.EntryUserNumber = static_cast<std::int16_t>(board.SomeUser(random));  // the uploader
  e.EntryValueA = static_cast<Byte>(random.Below(256));                   // downloads
  e.EntrySwitchB.set(random.Percent(20));
  e.EntrySwitchA.set(random.Percent(60));
  if (random.Percent(20)) e.EntryTextB = "SYSOP";
  e.EntrySwitchC.set(random.Percent(10));
  e.EntryValueB = static_cast<Byte>(random.Below(20));
  return e;
}

void WriteTransferFile(BoardDirectory& directory, const SampleContext& board, int index,
                       const FileSectionRecord225& section) {
  // Sections of the same kind share a directory, so this can be asked for one that an earlier
  // section has already made.
  directory.MakeDirectory(section.SectionDir.view());
  BufferedFile file(directory, section.SectionDir.str() + section.SectionFileName.str() + ".XBD");
  SampleRandom random(board.seed(), Stream::Entries, 2 * static_cast<std::uint64_t>(index) + 1);
  const int count = EntryCount(board, index);
  const int firstBase = random.Below(kFileBases);
  // One generator runs through all the entries, so an extra draw in SampleEntry changes the
  // entries after it.
  for (int k = 0; k < count; ++k) file.AppendRecord(SampleEntry(board, random, firstBase, k));
}

}  // namespace

// The free test wins over the "$" test, so "$" appears from four sections on. With 10 sections,
// indexes 6 and 9 are free, 2 is "$" and the other seven have a file.
SectionKind KindOfSection(int index, int sectionCount) {
  if (index % 9 == 6 || (sectionCount >= 3 && index == sectionCount - 1)) return SectionKind::Free;
  if (sectionCount >= 4 && index == 2) return SectionKind::Dollar;
  return SectionKind::WithFile;
}

FileSectionRecord225 SampleSection(const SampleContext& board, int index) {
  FileSectionRecord225 s;
  ZeroRecord(s);
  switch (KindOfSection(index, board.options().sections)) {
    case SectionKind::Free:
      s.SectionName = "*";
      return s;
    case SectionKind::Dollar:
      s.SectionName = "$";
      s.SectionUserNumber = 1;
      return s;
    case SectionKind::WithFile:
      break;
  }
  SampleRandom random(board.seed(), Stream::Sections, static_cast<std::uint64_t>(index));
  const words::SectionKind& kind = words::kSectionKinds[index % kKinds];
  static constexpr std::uint16_t kLevels[] = {10, 20, 30, 50};
  s.SectionWordA = random.Pick(kLevels);
  std::string name(kind.name);
  // Once the kinds are used up they start again with a number added: with eight kinds, index 17
  // would end in " 3" (17 / 8 + 1).
  if (index >= kKinds) {
    name += ' ';
    name += std::to_string(index / kKinds + 1);
  }
  s.SectionName = name;
  // User 1 keeps the first two sections, and no user is drawn for them.
  const int keeper = index < 2 ? 1 : board.SomeUser(random);
  s.SectionUserNumber = static_cast<std::int16_t>(keeper);
  s.SectionUserSlot = board.SlotFor(keeper, random);
  s.SectionDir = SectionDirectory(board.options().fileSectionPath, kind);
  // The section's own number keeps file names apart when sections share a prefix and a directory.
  // Four digits are enough up to kMaxSections.
  s.SectionFileName = std::string(kind.prefix) + Digits(index + 1, 4);
  // Must equal the number of entries that WriteTransferFile appends, which holds because both ask
  // EntryCount for the same index.
  s.SectionWordB = static_cast<std::uint16_t>(EntryCount(board, index));  // files listed
  if (random.Percent(10)) s.SectionTextA = "PRIVATE";
  s.SectionSwitchA.set(random.Percent(50));
  s.SectionByteA = static_cast<Byte>(random.Below(4));
  return s;
}

void WriteFileSections(BoardDirectory& directory, const SampleContext& board) {
  const std::string& fileSectionPath = board.options().fileSectionPath;
  directory.MakeDirectory(fileSectionPath);
  BufferedFile sections(directory, fileSectionPath + "MAINFILE.XBD");
  for (int i = 0; i < board.options().sections; ++i) {
    const FileSectionRecord225 section = SampleSection(board, i);
    // Written for every kind of section, so that a record's position stays equal to its index.
    sections.AppendRecord(section);
    if (KindOfSection(i, board.options().sections) == SectionKind::WithFile)
      WriteTransferFile(directory, board, i, section);
  }
}

}  // namespace xbd::sample
