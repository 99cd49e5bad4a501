// The command line of xbd-migrate:
//   xbd-migrate [--dry-run] [--to 2.06|2.25|2.26] [--backup DIR]
//               [--hashuser yes|no] [--json]
//   xbd-migrate --restore DIR
// Help and version are answered with status 0; anything else is refused
// with status 2 before a file is opened, as every program refuses.
#pragma once

#include <string>

#include "records/console.h"
#include "stage/migration_plan.h"

namespace xbd::migration {

struct MigrateCommandLine {
  bool dryRun = false;
  stage::Target target = stage::Target::V226;
  std::string backup;  // "" for the default place
  stage::HashUserChoice hashuser = stage::HashUserChoice::NotGiven;
  bool json = false;
  std::string restore;  // the backup to put back, "" for a migration
};

MigrateCommandLine ReadMigrateCommandLine(Console& console, int argc, char** argv);

}  // namespace xbd::migration
