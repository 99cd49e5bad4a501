#include "migrate/checksum.h"

// Inlined, so that the programs need no shared library for it.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstdio>

namespace xbd::migrate {

struct Checksum::State {
  XXH3_state_t* hash = XXH3_createState();
  ~State() { XXH3_freeState(hash); }
};

Checksum::Checksum() : state_(std::make_unique<State>()) { XXH3_128bits_reset(state_->hash); }

Checksum::~Checksum() = default;

void Checksum::Add(const void* data, std::size_t size) { XXH3_128bits_update(state_->hash, data, size); }

std::string Checksum::Hex() const {
  // The canonical form is big-endian, as xxhsum prints it.
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(state_->hash));
  std::string text;
  char digits[3];
  for (unsigned char byte : canonical.digest) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

std::string ChecksumOf(const std::string& bytes) {
  Checksum checksum;
  checksum.Add(bytes.data(), bytes.size());
  return checksum.Hex();
}

}  // namespace xbd::migrate
