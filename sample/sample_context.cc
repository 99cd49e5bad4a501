#include "sample/sample_context.h"

#include <iterator>
#include <numeric>

#include "sample/sample_words.h"

namespace xbd::sample {
namespace {

constexpr int kFirstCount = static_cast<int>(std::size(words::kFirstNames));
constexpr int kLastCount = static_cast<int>(std::size(words::kLastNames));
constexpr int kNameCount = kFirstCount * kLastCount;
// Steps through all first and last name pairs in a scattered order; it has
// no factor in common with kNameCount, so no pair comes twice.
constexpr int kNameStep = 1031;
static_assert(std::gcd(kNameStep, kNameCount) == 1);
// Names without a middle initial, then with A. to Z.: enough for every
// user a file can hold.
static_assert(kNameCount * 27 >= kMaxUsers);

constexpr Byte kSysopHandleSlot = 4;

// A name slot holds 30 characters.
constexpr int kSlotCharacters = 30;

// `text` cut or filled up with letters to `length` characters.
std::string OfLength(std::string text, int length) {
  for (char letter = 'A'; static_cast<int>(text.size()) < length; letter = letter == 'Z' ? 'A' : letter + 1)
    text += letter;
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

SampleContext::SampleContext(const SampleBoardOptions& options)
    : options_(options),
      handleSlots_(static_cast<std::size_t>(options.users) + 1, 0),
      handleWords_(handleSlots_.size(), 0) {
  SampleRandom random(options.seed, Stream::System, 0);
  static constexpr Byte kLevels[] = {50, 80, 100};
  flagOneLevel_ = random.Pick(kLevels);
  for (int n = 1; n <= options.users; ++n) {
    SampleRandom aliases(options.seed, Stream::Aliases, static_cast<std::uint64_t>(n));
    const auto at = static_cast<std::size_t>(n);
    if (n == 1) {
      handleSlots_[at] = kSysopHandleSlot;
    } else if (options.names == NameLengths::EveryLength || aliases.Percent(20)) {
      handleSlots_[at] = static_cast<Byte>(aliases.Between(1, 10));
      handleWords_[at] = static_cast<Byte>(aliases.Below(static_cast<int>(std::size(words::kHandles))));
    }
  }
}

std::string SampleContext::UserName(int n) const {
  if (options_.names == NameLengths::EveryLength)
    return OfLength("User Number " + std::to_string(n) + " ", 1 + (n - 1) % kSlotCharacters);
  const int block = (n - 1) / kNameCount;  // 0: no middle initial
  const int pair = static_cast<int>(((static_cast<long long>((n - 1) % kNameCount) * kNameStep) +
                                     static_cast<long long>(seed() % kNameCount)) %
                                    kNameCount);
  std::string name(words::kFirstNames[pair % kFirstCount]);
  if (block > 0) {
    name += ' ';
    name += static_cast<char>('A' + block - 1);
  }
  name += ' ';
  name += words::kLastNames[pair / kFirstCount];
  return name;
}

std::string SampleContext::Handle(int n) const {
  if (HandleSlot(n) == 0) return "";
  if (n == 1) return "SYSOP";
  // Steps through the lengths apart from the names' own: 7 and 30 have
  // no factor in common.
  if (options_.names == NameLengths::EveryLength)
    return OfLength("Alias " + std::to_string(n) + " ", 1 + (n * 7) % kSlotCharacters);
  return std::string(words::kHandles[handleWords_[static_cast<std::size_t>(n)]]);
}

int SampleContext::SomeUser(SampleRandom& random) const {
  if (users() == 1 || random.Percent(15)) return 1;
  return random.Between(2, users());
}

Byte SampleContext::SlotFor(int n, SampleRandom& random) const {
  const Byte slot = HandleSlot(n);
  return slot != 0 && random.Percent(40) ? slot : 0;
}

}  // namespace xbd::sample
