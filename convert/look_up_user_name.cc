#include "convert/look_up_user_name.h"

#include "convert/log_message.h"
#include "layouts/primary_index_record.h"
#include "records/causes.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

constexpr std::int32_t kMaxRecords = 32767;  // record numbers are 16-bit

void ReadIndex(ConvertRun& run) {
  run.UserNamesRead = true;
  RecordFile& file = run.PrimaryIndexFile;
  // Lookups only read the index, so a read-only Primary.ndx serves too.
  std::string name = file.name();
  if (file.OpenExisting(name, sizeof(PrimaryIndexRecord), RecordFile::Access::ReadOnly) !=
      code::kOk) {
    // A board without an index gets "<not found>" for every name. An
    // index that is there but cannot be read would lose every name of the
    // run without a word: that is an error.
    if (!name.empty() && ResolveDosPath(run.disk, name).exists) {
      TellWhyNotOpened(run.disk, name, OpenMode::ReadOnly);
      LogLine(run, "Unable to open " + name + ": every user name is \"<not found>\".");
      CountError(run);
    }
    return;
  }
  std::int32_t count = 0;
  Checked(file.Count(count));
  if (count > kMaxRecords) count = kMaxRecords;
  UserNameIndex& index = run.UserNames.emplace();
  index.Reserve(static_cast<std::size_t>(count));
  PrimaryIndexRecord record;
  for (std::int32_t i = 0; i < count; ++i) {
    Checked(file.Seek(i));
    Checked(file.Read(&record));
    index.Add(record);
  }
  Checked(file.Close());
}

}  // namespace

std::string_view LookUpUserName(ConvertRun& run, char kind, std::int16_t userNumber,
                                std::uint8_t slot) {
  if (!run.UserNamesRead) ReadIndex(run);
  if (!run.UserNames) return "<not found>";
  std::optional<std::string_view> name = run.UserNames->Find(userNumber, slot);
  if (!name) return kind == kMessageLookup ? "ALL USERS" : "<not found>";
  return *name;
}

}  // namespace xbd::convert
