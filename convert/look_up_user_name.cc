#include "convert/look_up_user_name.h"

#include <cstring>
#include <vector>

#include "convert/conversion_steps.h"
#include "convert/convert_state.h"
#include "convert/log_message.h"
#include "convert/primary_index_record.h"
#include "records/console.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

static_assert(sizeof(PrimaryIndexRecord) == kPrimaryIndexRecordSize);

constexpr std::int32_t kMaxRecords = 32767;  // record numbers are 16-bit
constexpr std::size_t kSlotsBytes = sizeof(PrimaryIndexRecord::NameSlots);

// The name slots of every record of Primary.ndx, end to end: the two bytes
// per record that no lookup reads are left out.
struct UserNameIndex {
  bool read = false;
  bool opened = false;
  std::int32_t count = 0;
  std::vector<std::uint8_t> slots;
};

UserNameIndex& Index() {
  static UserNameIndex index;
  return index;
}

void ReadIndex(UserNameIndex& index) {
  index.read = true;
  RecordFile& file = PrimaryIndexFile;
  // Lookups only read the index, so a read-only Primary.ndx serves too.
  std::string name = file.name();
  if (file.OpenExisting(name, sizeof(PrimaryIndexRecord), RecordFile::Access::ReadOnly) !=
      code::kOk) {
    // A board without an index gets "<not found>" for every name. An
    // index that is there but cannot be read would lose every name of the
    // run without a word: that is an error.
    if (!name.empty() && ResolveDosPath(name).exists) {
      WriteLine();  // lookups come inside record loops, after a counter
      LogText = "Unable to open " + name + ": every user name is \"<not found>\".";
      LogMessage(0, kind::kText);
      CountError();
    }
    return;
  }
  index.opened = true;
  std::int32_t count = 0;
  Checked(file.Count(count));
  index.count = count > kMaxRecords ? kMaxRecords : count;
  index.slots.resize(static_cast<std::size_t>(index.count) * kSlotsBytes);
  PrimaryIndexRecord record;
  for (std::int32_t i = 0; i < index.count; ++i) {
    Checked(file.Seek(i));
    Checked(file.Read(&record));
    std::memcpy(index.slots.data() + static_cast<std::size_t>(i) * kSlotsBytes, &record.NameSlots,
                kSlotsBytes);
  }
  Checked(file.Close());
}

// The name in a slot, read in place: a lookup per message copies nothing
// but the name itself, into the new record.
std::string_view SlotText(const std::uint8_t* slots, std::size_t slot) {
  return reinterpret_cast<const String<30>*>(slots + slot * sizeof(String<30>))->view();
}

}  // namespace

std::string_view LookUpUserName(char kind, std::int16_t userNumber, std::uint8_t slot) {
  UserNameIndex& index = Index();
  if (!index.read) ReadIndex(index);
  if (!index.opened) return "<not found>";
  if (userNumber < 1 || userNumber > index.count)
    return kind == kMessageLookup ? "ALL USERS" : "<not found>";
  const std::uint8_t* slots =
      index.slots.data() + static_cast<std::size_t>(userNumber - 1) * kSlotsBytes;
  // A slot past the last one reads as an empty slot.
  if (slot < kNameSlotCount) {
    std::string_view name = SlotText(slots, slot);
    if (!name.empty()) return name;
  }
  return SlotText(slots, 0);
}

void ForgetUserNameIndex() { Index() = UserNameIndex{}; }

}  // namespace xbd::convert
