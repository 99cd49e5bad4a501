// What every file of a sample board must agree on: the options, the
// system record's FlagOneLevel, and the users' names and handles, which
// the user file, the name index, the message headers and the file
// sections all refer to.
#pragma once

#include <string>
#include <vector>

#include "records/fields.h"
#include "sample/sample_options.h"
#include "sample/sample_random.h"

namespace xbd::sample {

class SampleContext {
 public:
  explicit SampleContext(const SampleBoardOptions& options);

  const SampleBoardOptions& options() const { return options_; }
  std::uint64_t seed() const { return options_.seed; }
  int users() const { return options_.users; }
  Byte flagOneLevel() const { return flagOneLevel_; }

  // User n (1 .. users): a name of at most 15 characters, different for
  // every user; and a handle, kept in one of the name slots 1 to 10, which
  // about one user in five has (user 1, the sysop, always: "SYSOP").
  // With NameLengths::EveryLength, the names and handles take every length
  // from 1 to the 30 characters of a name slot in turn, and every user has
  // a handle.
  std::string UserName(int n) const;
  std::string Handle(int n) const;
  Byte HandleSlot(int n) const { return handleSlots_[static_cast<std::size_t>(n)]; }

  // A user who writes a message or runs an area: the sysop often, anyone
  // else otherwise.
  int SomeUser(SampleRandom& random) const;
  // The name slot a record names user n by: 0, or now and then the slot of
  // the user's handle.
  Byte SlotFor(int n, SampleRandom& random) const;

 private:
  SampleBoardOptions options_;
  Byte flagOneLevel_;
  std::vector<Byte> handleSlots_;  // by user number; 0 for no handle
  std::vector<Byte> handleWords_;  // by user number: which handle
};

}  // namespace xbd::sample
