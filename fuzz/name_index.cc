#include "fuzz/name_index.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "disk/real_disk.h"
#include "layouts/primary_index_record.h"
#include "records/fields.h"

namespace xbd::fuzz {
namespace {

char directory[] = "/tmp/xbd-fuzz-XXXXXX";

void RemoveNameIndex() {
  std::remove((std::string(directory) + "/PRIMARY.NDX").c_str());
  std::remove((std::string(directory) + "/CONVERT.LOG").c_str());
  ::rmdir(directory);
}

}  // namespace

void UseSmallNameIndex() {
  if (::mkdtemp(directory) == nullptr || ::chdir(directory) != 0) std::abort();
  std::atexit(RemoveNameIndex);
  std::FILE* index = std::fopen("PRIMARY.NDX", "wb");
  if (index == nullptr) std::abort();
  for (int user = 1; user <= kIndexedUsers; ++user) {
    PrimaryIndexRecord record;
    std::memset(static_cast<void*>(&record), 'x', sizeof record);  // stray tails
    for (std::size_t slot = 0; slot < kNameSlotCount; ++slot) {
      // Slot 0 always holds a name; the others now and then, some of them
      // full, one (user 3's slot 2) with a length byte past its capacity.
      const std::size_t length = (user * 7 + slot * 5) % 31;
      record.NameSlots[slot].length = static_cast<std::uint8_t>(slot == 0 && length == 0 ? 1 : length);
      if (user == 3 && slot == 2) record.NameSlots[slot].length = 200;
    }
    std::fwrite(&record, sizeof record, 1, index);
  }
  std::fclose(index);
  NameIndexRun().PrimaryIndexFile.Assign("Primary.ndx", sizeof(PrimaryIndexRecord));
}

convert::ConvertRun& NameIndexRun() {
  static RealDisk host(true);  // the syncs left out
  static BoardDisk disk(host);
  static convert::ConvertRun run(disk);
  return run;
}

}  // namespace xbd::fuzz
