// Copies a string field into a field of another capacity by its current
// length. The upgrade only ever widens strings, so nothing is cut; the
// static_assert keeps it that way.
#pragma once

#include <cstddef>

#include "records/fields.h"

namespace xbd {

template <std::size_t To, std::size_t From>
void CopyText(String<To>& to, const String<From>& from) {
  static_assert(To >= From, "an upgrade never shortens a string field");
  to.assign(from.view());
}

}  // namespace xbd
