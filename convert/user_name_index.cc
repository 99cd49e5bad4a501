/*
 * Packs the filled name slots of a record into length-prefixed text, kept in the user's own entry
 * when it fits and in the shared pool otherwise.
 */
#include "convert/user_name_index.h"

#include <cstring>

namespace xbd::convert {

void UserNameIndex::Add(const PrimaryIndexRecord& record) {
  std::string names;
  std::uint16_t filled = 0;
  for (std::size_t slot = 0; slot < kNameSlotCount; ++slot) {
    // A stored length above 30 reads as 30 characters (String::view).
    std::string_view name = record.NameSlots[slot].view();
    if (name.empty()) continue;
    filled = static_cast<std::uint16_t>(filled | 1u << slot);
    names += static_cast<char>(name.size());
    names += name;
  }
  // A user without names gets an entry too, because the position in the vector is the user number.
  User& user = users_.emplace_back();
  user.filled = filled;
  if (names.size() <= sizeof user.names) {
    names.copy(user.names, names.size());
    return;
  }
  user.filled = static_cast<std::uint16_t>(user.filled | kPooled);
  // Taken before the append, so it marks where this user's names begin: 93 when the pool already
  // holds 93 bytes.
  const auto offset = static_cast<std::uint32_t>(pool_.size());
  std::memcpy(user.names, &offset, sizeof offset);
  pool_ += names;
}

}  // namespace xbd::convert
