// The names of the user-name index (Primary.ndx) as a run keeps them: a
// board can ask for two names for each of 32767 messages in each of 250
// areas, so the index is read once and its names kept in memory.
//
// Lookups come at random user numbers, two per message header (3.9
// million on the benchmark board), and most of the 341 bytes of slots in a
// record are empty. So each user gets one 64-byte entry, a cache line of
// its own: the filled slots and the names themselves when they fit in 62
// bytes, which two names of any length (a name and an alias) always do;
// the names of the few users with three or more go to one pool. A lookup
// reads one cache line. The 32-byte entry before it held 25 bytes of
// names: on a board whose names and aliases are of every length, 99.7 % of
// the users sat in the pool and each lookup made two dependent cache
// misses. This form (2 MiB for 32767 users) took 0.014 s less CPU time on
// that board (0.397 s against 0.411 s without the sync, medians of 9
// interleaved runs) and the same within the noise on the board with the
// usual short names (0.349 s against 0.359 s).
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/primary_index_record.h"

namespace xbd::convert {

class UserNameIndex {
 public:
  void Reserve(std::size_t users) { users_.reserve(users); }

  // Adds the next user's names: the first record added is user 1.
  void Add(const PrimaryIndexRecord& record);

  // The name in slot `slot` of user `userNumber`, or the user's slot 0
  // when that slot is empty or past the last (which may be empty itself).
  // Nothing for a user number that names no record. The text stays valid
  // as long as the index does.
  std::optional<std::string_view> Find(std::int16_t userNumber, std::uint8_t slot) const;

 private:
  static_assert(kNameSlotCount < 16, "the filled slots of a user and the pool bit share 16 bits");
  static constexpr std::uint16_t kPooled = 0x8000;  // the names did not fit in `names`

  // A user's names: the filled slots in slot order, each a length byte and
  // that many characters, in `names` or, when they do not fit there, in
  // the pool from the offset that `names` then begins with. One cache
  // line, never split across two.
  struct alignas(64) User {
    std::uint16_t filled;  // bit s set when slot s holds a name; kPooled
    char names[62];        // room for two names of 30 characters
  };
  static_assert(sizeof(User) == 64);

  const char* NamesOf(const User& user) const;

  std::vector<User> users_;  // user n at users_[n - 1]
  std::string pool_;         // the names of the users whose names did not fit
};

inline const char* UserNameIndex::NamesOf(const User& user) const {
  if ((user.filled & kPooled) == 0) return user.names;
  std::uint32_t offset;
  std::memcpy(&offset, user.names, sizeof offset);
  return pool_.data() + offset;
}

inline std::optional<std::string_view> UserNameIndex::Find(std::int16_t userNumber, std::uint8_t slot) const {
  if (userNumber < 1 || static_cast<std::size_t>(userNumber) > users_.size()) return std::nullopt;
  const User& user = users_[static_cast<std::size_t>(userNumber - 1)];
  if (slot >= kNameSlotCount || (user.filled & (1u << slot)) == 0) slot = 0;
  if ((user.filled & (1u << slot)) == 0) return std::string_view();
  const char* at = NamesOf(user);
  // Past the names of the filled slots below this one.
  for (unsigned below = user.filled & ((1u << slot) - 1); below != 0; below &= below - 1)
    at += 1 + static_cast<std::uint8_t>(*at);
  return std::string_view(at + 1, static_cast<std::uint8_t>(*at));
}

}  // namespace xbd::convert
