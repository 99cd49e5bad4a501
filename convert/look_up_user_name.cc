#include "convert/look_up_user_name.h"

#include <vector>

#include "convert/conversion_steps.h"
#include "convert/convert_state.h"
#include "convert/log_message.h"
#include "layouts/primary_index_record.h"
#include "records/console.h"
#include "records/dos_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd::convert {
namespace {

constexpr std::int32_t kMaxRecords = 32767;  // record numbers are 16-bit

struct alignas(32) UserNames {  // a user's names, packed (see AddUser)
  char bytes[32];
};

struct UserNameIndex {
  bool read = false;
  bool opened = false;
  std::vector<UserNames> users;  // user n at users[n - 1]
  std::vector<char> overflow;
};

UserNameIndex nameIndex;  // not a function static: no check on millions of lookups

// Adds the next user's names, packed; below, with the packed form.
void AddUser(UserNameIndex& index, const PrimaryIndexRecord& record);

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
      LogText = "Unable to open " + name + ": every user name is \"<not found>\".";
      LogMessage(0, kind::kText);
      CountError();
    }
    return;
  }
  index.opened = true;
  std::int32_t count = 0;
  Checked(file.Count(count));
  if (count > kMaxRecords) count = kMaxRecords;
  index.users.reserve(static_cast<std::size_t>(count));
  PrimaryIndexRecord record;
  for (std::int32_t i = 0; i < count; ++i) {
    Checked(file.Seek(i));
    Checked(file.Read(&record));
    // Kept as its names only, packed.
    AddUser(index, record);
  }
  Checked(file.Close());
}

static_assert(kNameSlotCount <= 15, "the filled slots of a user are kept in 15 bits");

// A user's names, packed into 32 bytes, half a cache line: lookups come at
// random user numbers, two per message header, and most slots are empty,
// so a lookup reads one place where the record's 341 bytes of slots would
// take several, the index of a full board (1 MB) has a chance to stay in
// the caches while the files stream through them, and the place can be
// fetched ahead (PrefetchUserName). A user with one or two names of usual
// length fits.
//
// Bytes 0-1 (low byte first): bit s set when slot s holds a name, bit 15
// when the names did not fit and live in the overflow area instead, at the
// offset in bytes 2-5. The names: the filled slots in slot order, each a
// length byte and that many characters.
constexpr unsigned kOverflowBit = 1u << 15;
constexpr std::size_t kNamesRoom = sizeof(UserNames) - 2;

void AddUser(UserNameIndex& index, const PrimaryIndexRecord& record) {
  std::string packed;
  unsigned filled = 0;
  for (std::size_t slot = 0; slot < kNameSlotCount; ++slot) {
    // A stored length above 30 reads as 30 characters (String::view).
    std::string_view name = record.NameSlots[slot].view();
    if (name.empty()) continue;
    filled |= 1u << slot;
    packed += static_cast<char>(name.size());
    packed += name;
  }
  UserNames& names = index.users.emplace_back();
  char* at = names.bytes + 2;
  if (packed.size() > kNamesRoom) {
    filled |= kOverflowBit;
    auto offset = static_cast<std::uint32_t>(index.overflow.size());
    for (int byte = 0; byte < 4; ++byte) at[byte] = static_cast<char>(offset >> (8 * byte));
    at = nullptr;
    index.overflow.insert(index.overflow.end(), packed.begin(), packed.end());
  }
  names.bytes[0] = static_cast<char>(filled & 0xFF);
  names.bytes[1] = static_cast<char>(filled >> 8);
  if (at != nullptr) packed.copy(at, packed.size());
}

unsigned Filled(const UserNames& names) {
  return static_cast<std::uint8_t>(names.bytes[0]) |
         static_cast<unsigned>(static_cast<std::uint8_t>(names.bytes[1])) << 8;
}

// The names of a user, or nullptr for a user number that names no record.
const UserNames* NamesOf(const UserNameIndex& index, std::int16_t userNumber) {
  if (userNumber < 1 || static_cast<std::size_t>(userNumber) > index.users.size()) return nullptr;
  return &index.users[static_cast<std::size_t>(userNumber - 1)];
}

}  // namespace

std::string_view LookUpUserName(char kind, std::int16_t userNumber, std::uint8_t slot) {
  if (!nameIndex.read) ReadIndex(nameIndex);
  if (!nameIndex.opened) return "<not found>";
  const UserNames* names = NamesOf(nameIndex, userNumber);
  if (names == nullptr) return kind == kMessageLookup ? "ALL USERS" : "<not found>";
  const unsigned filled = Filled(*names);
  // An empty slot, or one past the last, falls back to slot 0, which may
  // be empty itself.
  if (slot >= kNameSlotCount || (filled & (1u << slot)) == 0) slot = 0;
  if ((filled & (1u << slot)) == 0) return {};
  const char* at = names->bytes + 2;
  if (filled & kOverflowBit) {
    std::uint32_t offset = 0;
    for (int byte = 0; byte < 4; ++byte)
      offset |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(at[byte])) << (8 * byte);
    at = nameIndex.overflow.data() + offset;
  }
  // Past the names of the filled slots below this one.
  for (unsigned below = filled & ((1u << slot) - 1); below != 0; below &= below - 1)
    at += 1 + static_cast<std::uint8_t>(*at);
  return std::string_view(at + 1, static_cast<std::uint8_t>(*at));
}

void PrefetchUserName(std::int16_t userNumber) {
  if (const UserNames* names = NamesOf(nameIndex, userNumber)) __builtin_prefetch(names);
}

void ForgetUserNameIndex() { nameIndex = UserNameIndex{}; }

}  // namespace xbd::convert
