// CONVERT's user record conversion over any 936 bytes: the 2.26 record's
// constant fields hold their constants, its flag bytes only their bits,
// and every string is clean.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "convert/convert_user_file.h"
#include "fuzz/record_checks.h"
#include "layouts/user_record_206.h"
#include "layouts/user_record_226.h"

namespace xbd::fuzz {
namespace {

constexpr const char* kName = "UserRecord226";

void CheckConverted(const UserRecord226& r) {
  RequireCleanStringsAndBooleans(kUserRecord226Layout, RecordBytes(r));
  Require(AllClean(r.UserTextSlots), kName, "UserTextSlots");
  // The tables grew from 99 to 255 elements; the new ones are 0.
  Require(ZeroFrom(r.UserByteTableA, 99) && ZeroFrom(r.UserIntTable, 99) && ZeroFrom(r.UserByteTableB, 99),
          kName, "table elements 100..255 = 0");
  for (std::size_t i = 0; i < 255; ++i)
    Require(r.UserIndexTable[i] == i + 1, kName, "UserIndexTable element i holds i");
  Require((r.UserFlagsA & 0x20) != 0 && (r.UserFlagsA & 0xC0) == 0, kName,
          "UserFlagsA: bit 5 set, bits 6 and 7 clear");
  Require((r.UserFlagsB & ~0x01) == 0, kName, "UserFlagsB: bit 0 only");
  // One selector value sets at most one bit; one last digit exactly one.
  Require((r.UserFlagsC & ~0x13) == 0 && std::popcount(r.UserFlagsC) <= 1, kName,
          "UserFlagsC: at most one of bits 0, 1, 4");
  Require((r.UserFlagsD & 0xC0) == 0 && std::popcount(static_cast<Byte>(r.UserFlagsD & 0x3C)) == 1, kName,
          "UserFlagsD: exactly one of bits 2..5");
  Require(r.UserLongG.get() == 0 && r.UserIntF.get() == 0 && r.UserByteI == 0 && r.UserIntG.get() == 0 &&
              r.UserLongH.get() == 0,
          kName, "fields without a source = 0");
  Require(AllEqual(r.UserSpareBlock, 0), kName, "UserSpareBlock = 0");
  Require(ZeroFrom(r.UserExtraBytes, 10), kName, "UserExtraBytes 11..55 = 0");
}

}  // namespace
}  // namespace xbd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace xbd;
  const UserRecord206 old = fuzz::RecordFrom<UserRecord206>(data, size);
  UserRecord226 converted;
  ZeroRecord(converted);  // as the record loop hands it over
  convert::BuildUserRecord(old, converted);
  fuzz::CheckConverted(converted);
  return 0;
}
