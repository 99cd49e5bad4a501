/*
 * Writes TextH in its 2.06 form through raw bytes, cutting text past 73 characters, since the
 * struct declares 70.
 */
#include "layouts/system_record_206.h"

#include <cstring>

namespace xbd {

void SetTextH206(SystemRecord206& record, std::string_view text) {
  std::uint8_t* at = RecordBytes(record) + kTextH206Offset;
  std::size_t n = text.size() > kTextH206Capacity ? kTextH206Capacity : text.size();
  at[0] = static_cast<std::uint8_t>(n);
  // An empty view may hold a null pointer, which memcpy must not be given.
  if (n) std::memcpy(at + 1, text.data(), n);
}

}  // namespace xbd
