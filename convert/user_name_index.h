// The names of the user-name index (Primary.ndx) as a run keeps them: a
// board can ask for two names for each of 32767 messages in each of 250
// areas, so the index is read once and its names kept in memory.
//
// Lookups come at random user numbers, two per message header (3.9
// million on the benchmark board), and most of the 341 bytes of slots in a
// record are empty. So each user gets 32 bytes: the filled slots and, when
// they fit in 25 bytes (one or two names of usual length), the names
// themselves, so that a lookup reads one place; the names of the few users
// whose names do not fit go to one pool. On the benchmark board (32767
// users, 170 of them in the pool, 1 MB in all) the run takes the CPU time
// that the packed form with the prefetch look-ahead took (0.35 s, medians
// of 8 runs) and its benchmark ratio is the same within the noise. A plain
// vector of the 11 MB of records costs 0.25 s more; offsets into one pool
// of names (0.7 MB, but a lookup reads the offset and then the names) cost
// 0.015 s more, inline or not; this form with Find not inline as much.
#pragma once

#include <cstdint>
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
  static_assert(kNameSlotCount <= 16, "the filled slots of a user are kept in 16 bits");

  // A user's names: the filled slots in slot order, each a length byte and
  // that many characters, in `names` or, when they do not fit there, in
  // the pool from `pooledAt`. Half a cache line, never split across two.
  struct alignas(32) User {
    std::uint32_t pooledAt;  // where the names start in the pool, when pooled
    std::uint16_t filled;    // bit s set when slot s holds a name
    bool pooled;             // the names did not fit in `names`
    char names[25];
  };
  static_assert(sizeof(User) == 32);

  std::vector<User> users_;  // user n at users_[n - 1]
  std::string pool_;         // the names of the users whose names did not fit
};

inline std::optional<std::string_view> UserNameIndex::Find(std::int16_t userNumber,
                                                           std::uint8_t slot) const {
  if (userNumber < 1 || static_cast<std::size_t>(userNumber) > users_.size()) return std::nullopt;
  const User& user = users_[static_cast<std::size_t>(userNumber - 1)];
  if (slot >= kNameSlotCount || (user.filled & (1u << slot)) == 0) slot = 0;
  if ((user.filled & (1u << slot)) == 0) return std::string_view();
  const char* at = user.pooled ? pool_.data() + user.pooledAt : user.names;
  // Past the names of the filled slots below this one.
  for (unsigned below = user.filled & ((1u << slot) - 1); below != 0; below &= below - 1)
    at += 1 + static_cast<std::uint8_t>(*at);
  return std::string_view(at + 1, static_cast<std::uint8_t>(*at));
}

}  // namespace xbd::convert
