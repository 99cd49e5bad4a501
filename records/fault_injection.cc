#include "records/fault_injection.h"

#include "disk/default_disk.h"

namespace xbd {

std::int64_t FileOperationCount() { return DefaultDisk().operations(); }

void ReportFileOperationCount() { DefaultDisk().ReportToEnvironment(); }

}  // namespace xbd
