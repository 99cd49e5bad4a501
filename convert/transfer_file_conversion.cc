/*
 * Turns the old entry records of one section's file into the new, longer layout.
 * ConvertTransferFile hands the file names and record types to the shared record loop, and
 * BuildEntry fills one new record from each old one that the loop passes in.
 */
#include "convert/transfer_file_conversion.h"

#include "convert/log_message.h"
#include "convert/look_up_user_name.h"
#include "convert/record_loop.h"
#include "convert/set_flag_bit.h"

namespace xbd::convert {

void BuildEntry(UserNames& names, const FileEntryRecord225& old, FileEntryRecord226& entry) {
  // Strings are taken through view(), so only the characters within the stored length are carried
  // over, not the bytes behind them.
  entry.EntryFileName = old.EntryFileName.view();
  entry.EntryWordA = old.EntryWordA;
  entry.EntryTextA = old.EntryTextA.view();
  entry.EntryLines[0] = old.EntryLines[0].view();
  entry.EntryLines[1] = old.EntryLines[1].view();
  entry.EntryUserName = LookUpUserName(names, kFileLookup, old.EntryUserNumber, 0);
  entry.EntryValueA = old.EntryValueA;  // a byte, zero-extended
  // The old switches are not in bit order: offset 110 gives bit 0.
  SetFlagBit(old.EntrySwitchA.raw, 0, entry.EntryFlags);
  SetFlagBit(old.EntrySwitchB.raw, 1, entry.EntryFlags);
  SetFlagBit(old.EntrySwitchC.raw, 2, entry.EntryFlags);
  entry.EntryTextB = old.EntryTextB.view();
  entry.EntryValueB = old.EntryValueB;
}

void ConvertTransferFile(ConvertRun& run, const std::string& fileName, const std::string& oldName) {
  ConvertRecordsOf<FileEntryRecord225, FileEntryRecord226>(
      run, LogSubject::kTransferFile, fileName, oldName,
      [&run](const FileEntryRecord225& old, FileEntryRecord226& entry, std::int32_t) {
        // The lookup uses the run's own name index, which is why the lambda captures the run by
        // reference; the record number is not needed.
        BuildEntry(run.userNames, old, entry);
      });
}

}  // namespace xbd::convert
