// The names of the user-name index (Primary.ndx) as a run keeps them: a
// board can ask for two names for each of 32767 messages in each of 250
// areas, so the index is read once and its names kept in memory.
//
// Kept compact, as offsets into one pool of names: most of the 341 bytes
// of slots in a record are empty, and on the benchmark board (32767 users)
// a plain vector of the 11 MB of records costs 0.25 s of a 0.4 s run,
// where this form holds the names in 0.75 MB. Names packed 32 bytes to a
// user and fetched ahead of the record loop were 0.02 s faster there (a
// lookup here reads two places), not worth their code.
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

  struct User {
    std::uint32_t names;  // where the user's names start in the pool
    std::uint16_t filled;  // bit s set when slot s holds a name
  };

  std::vector<User> users_;  // user n at users_[n - 1]
  // The names of the filled slots of each user in slot order, each a
  // length byte and that many characters.
  std::string pool_;
};

}  // namespace xbd::convert
