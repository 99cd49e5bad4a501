#include "convert/look_up_user_name.h"

#include "convert/log_message.h"
#include "layouts/primary_index_record.h"
#include "records/causes.h"
#include "records/dos_path.h"
#include "records/failure.h"

namespace xbd::convert {
namespace {

constexpr std::int32_t kMaxRecords = 32767;  // record numbers are 16-bit

}  // namespace

void UserNames::Assign(const std::string& dosName) { indexFile_->Assign(dosName, kPrimaryIndexRecordSize); }

void UserNames::CloseIndexFile() {
  if (indexFile_ && indexFile_->IsOpen()) Ignored(indexFile_->Close());
}

void UserNames::ReadIndex() {
  read_ = true;
  RecordFile& file = *indexFile_;
  // Lookups only read the index, so a read-only Primary.ndx serves too.
  std::string name = file.name();
  if (file.OpenExisting(name, sizeof(PrimaryIndexRecord), RecordFile::Access::ReadOnly) != code::kOk) {
    // A board without an index gets "<not found>" for every name. An
    // index that is there but cannot be read would lose every name of the
    // run without a word: that is an error.
    if (!name.empty() && ResolveDosPath(*disk_, name).exists) {
      TellWhyNotOpened(*disk_, name, OpenMode::ReadOnly);
      LogLine(*log_, "Unable to open " + name + ": every user name is \"<not found>\".");
      CountError(*log_);
    }
    return;
  }
  std::int32_t count = 0;
  Checked(file.Count(count));
  if (count > kMaxRecords) count = kMaxRecords;
  UserNameIndex& index = names_.emplace();
  index.Reserve(static_cast<std::size_t>(count));
  PrimaryIndexRecord record;
  for (std::int32_t i = 0; i < count; ++i) {
    Checked(file.Seek(i));
    Checked(file.Read(&record));
    index.Add(record);
  }
  Checked(file.Close());
}

std::string_view LookUpUserName(UserNames& names, char kind, std::int16_t userNumber, std::uint8_t slot) {
  if (!names.read_) names.ReadIndex();
  if (!names.names_) return "<not found>";
  std::optional<std::string_view> name = names.names_->Find(userNumber, slot);
  if (!name) return kind == kMessageLookup ? "ALL USERS" : "<not found>";
  return *name;
}

}  // namespace xbd::convert
