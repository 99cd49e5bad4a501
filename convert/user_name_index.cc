#include "convert/user_name_index.h"

namespace xbd::convert {

void UserNameIndex::Add(const PrimaryIndexRecord& record) {
  User& user = users_.emplace_back();
  user.names = static_cast<std::uint32_t>(pool_.size());
  user.filled = 0;
  for (std::size_t slot = 0; slot < kNameSlotCount; ++slot) {
    // A stored length above 30 reads as 30 characters (String::view).
    std::string_view name = record.NameSlots[slot].view();
    if (name.empty()) continue;
    user.filled = static_cast<std::uint16_t>(user.filled | 1u << slot);
    pool_ += static_cast<char>(name.size());
    pool_ += name;
  }
}

std::optional<std::string_view> UserNameIndex::Find(std::int16_t userNumber,
                                                    std::uint8_t slot) const {
  if (userNumber < 1 || static_cast<std::size_t>(userNumber) > users_.size()) return std::nullopt;
  const User& user = users_[static_cast<std::size_t>(userNumber - 1)];
  if (slot >= kNameSlotCount || (user.filled & (1u << slot)) == 0) slot = 0;
  if ((user.filled & (1u << slot)) == 0) return std::string_view();
  const char* at = pool_.data() + user.names;
  // Past the names of the filled slots below this one.
  for (unsigned below = user.filled & ((1u << slot) - 1); below != 0; below &= below - 1)
    at += 1 + static_cast<std::uint8_t>(*at);
  return std::string_view(at + 1, static_cast<std::uint8_t>(*at));
}

}  // namespace xbd::convert
