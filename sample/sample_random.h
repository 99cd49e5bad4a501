// The numbers a sample board is made of. Every item of a board (a user, an
// area's headers, a section) draws from its own stream, keyed by the seed,
// the kind of item and its number: a board with more areas has the same
// users, and a board with more messages the same first messages.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xbd::sample {

enum class Stream : std::uint64_t {
  System = 1,
  Users,
  Aliases,
  Areas,
  Headers,
  Sections,
  Entries,
  Tables,
};

class SampleRandom {
 public:
  SampleRandom(std::uint64_t seed, Stream stream, std::uint64_t item)
      : state_(Mix(Mix(seed + 0x51A3'9E37'79B9'7F4AULL) ^ static_cast<std::uint64_t>(stream)) + item) {}

  // splitmix64: small, fast and the same on every platform.
  std::uint64_t Next() {
    state_ += 0x9E37'79B9'7F4A'7C15ULL;
    return Mix(state_);
  }
  // 0 .. n-1 (n > 0).
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Percent(int percent) { return Below(100) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&list)[N]) {
    return list[Below(static_cast<int>(N))];
  }

 private:
  static std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

}  // namespace xbd::sample
