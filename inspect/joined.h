// Texts put together part by part: g++ 12 takes `"text" + std::string`
// for an overlapping copy at -O3 (a false -Wrestrict), so the program's
// messages are joined this way instead.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace xbd::inspect {

inline std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

}  // namespace xbd::inspect
