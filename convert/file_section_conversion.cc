/*
 * Widens the records of MAINFILE.XBD, then uses the new file as the work list for the entry files
 * that its sections point to. BuildSection makes one new record at a time inside the record loop.
 * Only when that loop reports a complete conversion does ConvertAllTransferFiles open the new file
 * and go through it again, so the order of the two passes is fixed.
 */
#include "convert/file_section_conversion.h"

#include "convert/convert_once.h"
#include "convert/log_message.h"
#include "convert/look_up_user_name.h"
#include "convert/record_loop.h"
#include "convert/set_flag_bit.h"
#include "convert/transfer_file_conversion.h"
#include "records/causes.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

// The whole name must match: a section named "*lower" does have files.
bool HasNoFiles(std::string_view sectionName) { return sectionName == "*" || sectionName == "$"; }

}  // namespace

void BuildSection(UserNames& names, const BoardPaths& board, const FileSectionRecord225& old,
                  FileSectionRecord226& section) {
  section.SectionWordA = old.SectionWordA;
  section.SectionName = old.SectionName.view();
  section.SectionUserNumber = old.SectionUserNumber;
  section.SectionUserName = LookUpUserName(names, kFileLookup, old.SectionUserNumber, old.SectionUserSlot);
  section.SectionDate = "01-01-80";
  section.SectionDir = old.SectionDir.view();
  section.SectionFileName = old.SectionFileName.view();
  section.SectionWordB = old.SectionWordB;
  section.SectionTextA = old.SectionTextA.view();
  section.SectionByteA = old.SectionByteA;

  // The raw value goes in as it is, because more than 0 and 1 count: 2 toggles the bit, which sets
  // it in a zeroed record, and 3 leaves it alone.
  SetFlagBit(old.SectionSwitchA.raw, 0, section.SectionFlags);
  SetFlagBit(board.sectionFlagOne, 1, section.SectionFlags);
  SetFlagBit(board.sectionFlagTwo, 2, section.SectionFlags);
  // The directory words are matched as written: "\time" does not count.
  std::string_view dir = section.SectionDir.view();
  // "\TIME" is tried first, so "FILES\FREE\TIME\" gets bits 3 and 4, while "FILES\FREE\" gets bit
  // 3 alone. "FILES\OVERTIME\" gets neither, having no backslash before the word.
  if (dir.find("\\TIME") != std::string_view::npos) {
    SetFlagBit(1, 4, section.SectionFlags);
    SetFlagBit(1, 3, section.SectionFlags);
  } else if (dir.find("\\FREE") != std::string_view::npos) {
    SetFlagBit(1, 3, section.SectionFlags);
  }
}

void ConvertFileSectionFile(ConvertRun& run, const BoardPaths& board, const std::string& fileName,
                            const std::string& oldName) {
  LoopOutcome outcome = ConvertRecordsOf<FileSectionRecord225, FileSectionRecord226>(
      run, LogSubject::kMainFile, fileName, oldName,
      [&](const FileSectionRecord225& old, FileSectionRecord226& section, std::int32_t) {
        BuildSection(run.userNames, board, old, section);
      });
  // After any other outcome MAINFILE.XBD cannot be relied on to hold a full set of new records,
  // which the pass needs.
  if (outcome == LoopOutcome::Converted) ConvertAllTransferFiles(run, board.FileSectionDir);
}

void ConvertAllTransferFiles(ConvertRun& run, const std::string& fileSectionDir) {
  RecordFile sections(run.disk);
  if (sections.OpenExisting(fileSectionDir + "MAINFILE.XBD", sizeof(FileSectionRecord226)) != code::kOk) {
    TellWhyNotOpened(run.disk, fileSectionDir + "MAINFILE.XBD");
    // The sections were converted but their transfer section files would
    // be left in the old layout: that is an error, not a quiet skip.
    LogMessage(run.log, LogSubject::kMainFile, LogKind::kCannotOpenOld);
    return;
  }
  std::int32_t count = 0;
  Checked(sections.Count(count));
  FileSectionRecord226 section;
  for (std::int32_t i = 0; i < count; ++i) {
    Checked(sections.Seek(i));
    Checked(sections.Read(&section));
    if (HasNoFiles(section.SectionName.view())) continue;
    // The directory is used exactly as stored: no backslash is added.
    std::string base = section.SectionDir.str() + section.SectionFileName.str();
    // "FILES\TIME\" and "GAMES" give FILES\TIME\GAMES.xbd, kept as GAMES.225. A file that several
    // sections name is converted at its first turn and passed over later.
    RenameAndConvertOnce(run, {LogSubject::kTransferFile, base + ".xbd", base + ".225", ConvertTransferFile});
  }
  Checked(sections.Close());
}

}  // namespace xbd::convert
