// The checksum of a backed-up file: XXH3 with 128 bits (libxxhash), fed
// block by block as the file is copied, so that the copying pass computes
// it and no file is read twice for it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace xbd::migrate {

class Checksum {
 public:
  Checksum();
  ~Checksum();
  Checksum(const Checksum&) = delete;
  Checksum& operator=(const Checksum&) = delete;

  void Add(const void* data, std::size_t size);
  // The checksum of everything added, as 32 lower-case hexadecimal digits.
  std::string Hex() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The checksum of one text, for the tests and small files.
std::string ChecksumOf(const std::string& bytes);

}  // namespace xbd::migrate
