/*
 * Builds the process's one disk on the first call and returns it from then on; an empty
 * XBD_SKIP_SYNC counts as unset.
 */
#include "disk/default_disk.h"

#include <cstdlib>

#include "disk/real_disk.h"

namespace xbd {

FaultInjectingDisk& DefaultDisk() {
  static FaultInjectingDisk* const disk = [] {
    const char* skip = std::getenv("XBD_SKIP_SYNC");
    auto* real = new RealDisk(skip != nullptr && *skip != '\0');
    return new FaultInjectingDisk(*real, FaultInjectingDisk::PlanFromEnvironment());
  }();
  return *disk;
}

}  // namespace xbd
