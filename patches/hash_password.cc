#include "patches/hash_password.h"

#include <cstddef>

#include "patches/hash_constants.h"
#include "records/real48.h"

namespace xbd {

std::string HashPassword(std::string_view text) {
  if (text.empty()) return "";
  const Real48 factor = Real48::FromReal(HashFactor);
  const Real48 tailFactor = Real48::FromReal(HashTailFactor);

  // Character i is text[i - 1]; every step rounds to a 6-byte Real.
  Real48 r = Real48::FromReal(HashStart);
  for (std::size_t i = 1; i <= text.size(); ++i) {
    r = Multiply(r, factor);
    r = Add(r, Real48::FromCharCode(text[i - 1]));
  }
  r = Add(r, Real48::FromReal(HashOffset));

  // A loop from the length up to 1: its body runs once, for the only
  // character, when the text has one character, and never for longer
  // texts. It is part of the function the board software checks
  // passwords with, so it stays exactly so.
  for (std::size_t i = text.size(); i <= 1; ++i) {
    const Real48 p = Multiply(Real48::FromCharCode(text[i - 1]), tailFactor);
    r = Add(p, r);
  }

  r = Multiply(r, Real48::FromReal(HashScale)).Truncated();
  return r.IntegerPartText().substr(0, 8);
}

}  // namespace xbd
