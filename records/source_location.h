// The call site that a failure report names: std::source_location where
// the standard library has it. A library without it (libstdc++ 12 under
// clang 14, which the fuzz build uses) gets the same interface from the
// compiler builtins that both compilers share.
#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>

namespace xbd {
using SourceLocation = std::source_location;
}  // namespace xbd

#else
#include <cstdint>

namespace xbd {

class SourceLocation {
 public:
  // The default arguments take the place of the call, as with
  // std::source_location::current().
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          std::uint_least32_t line = __builtin_LINE()) noexcept {
    SourceLocation here;
    here.file_ = file;
    here.line_ = line;
    return here;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  std::uint_least32_t line_ = 0;
};

}  // namespace xbd

#endif
