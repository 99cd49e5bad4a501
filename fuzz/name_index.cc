#include "fuzz/name_index.h"

#include <cstring>

#include "convert/user_name_index.h"
#include "layouts/primary_index_record.h"
#include "records/fields.h"

namespace xbd::fuzz {

convert::UserNames SmallNameIndex() {
  convert::UserNameIndex index;
  index.Reserve(kIndexedUsers);
  for (int user = 1; user <= kIndexedUsers; ++user) {
    PrimaryIndexRecord record;
    std::memset(static_cast<void*>(&record), 'x', sizeof record);  // stray tails
    for (std::size_t slot = 0; slot < kNameSlotCount; ++slot) {
      // Slot 0 always holds a name; the others now and then, some of them
      // full, one (user 3's slot 2) with a length byte past its capacity.
      const std::size_t length = (user * 7 + slot * 5) % 31;
      record.NameSlots[slot].length = static_cast<std::uint8_t>(slot == 0 && length == 0 ? 1 : length);
      if (user == 3 && slot == 2) record.NameSlots[slot].length = 200;
    }
    index.Add(record);
  }
  return convert::UserNames(std::move(index));
}

}  // namespace xbd::fuzz
