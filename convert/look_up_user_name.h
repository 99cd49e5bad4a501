// LookUpUserName: the user names that the new message area, header, file
// section and transfer records carry beside the old user numbers, taken
// from the user-name index Primary.ndx (the PrimaryIndexFile).
//
// The index is read once, at the first lookup of a run, and kept as its
// names (see user_name_index.h). Nothing else uses the board's files while
// CONVERT runs and no step writes Primary.ndx, so every answer is the one
// that opening the index for that lookup would give. Read at the first
// lookup rather than at the start, so that what the reading logs stands
// where that lookup's step is in CONVERT.LOG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/convert_log.h"
#include "convert/user_name_index.h"
#include "records/record_file.h"

namespace xbd::convert {

// The kinds of lookup; they differ only in the name given for a user
// number that names no record.
inline constexpr char kMessageLookup = 'M';  // "ALL USERS"
inline constexpr char kFileLookup = 'F';     // "<not found>"

class UserNames {
 public:
  // The names of the index file on `disk`, once it is named (Assign); an
  // index that exists but cannot be opened is logged in `log`.
  UserNames(BoardDisk& disk, ConvertLog& log) : disk_(&disk), log_(&log), indexFile_(std::in_place, disk) {}

  // Names that are read already: a record builder called on its own.
  explicit UserNames(UserNameIndex names) : read_(true), names_(std::move(names)) {}

  // Names the PrimaryIndexFile; before the first lookup.
  void Assign(const std::string& dosName);

  // Closes the index file where a failed read left it open.
  void CloseIndexFile();

 private:
  friend std::string_view LookUpUserName(UserNames& names, char kind, std::int16_t userNumber,
                                         std::uint8_t slot);
  void ReadIndex();

  BoardDisk* disk_ = nullptr;
  ConvertLog* log_ = nullptr;
  std::optional<RecordFile> indexFile_;  // the PrimaryIndexFile; none for names read already
  bool read_ = false;
  std::optional<UserNameIndex> names_;  // none when the index could not be opened
};

// The name in slot `slot` of user `userNumber`, or the user's slot 0 when
// that slot is empty or past slot 10. "<not found>" when the index cannot
// be opened; when it exists all the same, the first lookup logs that and
// counts an error.
// The text stays valid as long as `names` does.
std::string_view LookUpUserName(UserNames& names, char kind, std::int16_t userNumber, std::uint8_t slot);

}  // namespace xbd::convert
