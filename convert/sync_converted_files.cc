#include "convert/sync_converted_files.h"

#include <string>
#include <vector>

#include "convert/log_message.h"
#include "records/dos_path.h"
#include "records/stable_storage.h"

namespace xbd::convert {
namespace {

// The directory of a DOS name as the run spelled it, for the log line.
std::string PlaceOf(const std::string& dosName) {
  std::string directory, last;
  SplitDosName(dosName, &directory, &last);
  return directory.empty() ? "the main directory" : directory;
}

}  // namespace

void SyncConvertedFiles(ConvertRun& run) {
  std::vector<std::string> written = {"CONVERT.LOG"};
  for (const std::string& name : run.files.ConvertedNames()) written.push_back(name);
  for (const std::string& name : OnePerFileSystem(run.disk, written)) {
    if (SyncFileSystem(run.disk, name) == 0) continue;
    LogLine(run.log, "Unable to write the converted files to the disk of " + PlaceOf(name) + ".");
    CountError(run.log);
  }
}

}  // namespace xbd::convert
