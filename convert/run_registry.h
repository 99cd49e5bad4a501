// What this run has done to which host file, so that no file is renamed
// away or converted twice in one run, whichever step leads to it again.
// Files are compared by the host file that their DOS names resolve to
// (ResolvedName::key).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "convert/resolved_name.h"
#include "records/board_disk.h"

namespace xbd::convert {

class RunRegistry {
 public:
  explicit RunRegistry(BoardDisk& disk) : disk_(&disk) {}

  // A ".225" file that a rename of this run produced.
  void NoteProduced(const ResolvedName& name);
  bool ProducedThisRun(const ResolvedName& name) const;

  // A file (by its usual name) that a step of this run renamed and
  // converted, or began to.
  void NoteConverted(const std::string& dosName);
  bool ConvertedThisRun(const ResolvedName& name) const;
  // The DOS names of those files, one per host file: where the run wrote.
  std::vector<std::string> ConvertedNames() const;

  // A file (by its usual name) that a step of this run set out to rename
  // and convert, whatever came of it: missing, not openable, converted.
  void NoteTried(const ResolvedName& name);
  bool TriedThisRun(const ResolvedName& name) const;

 private:
  BoardDisk* disk_;
  // By host file key, the DOS name under which the run first reached it.
  std::map<std::string, std::string> produced_;
  std::map<std::string, std::string> converted_;
  std::set<std::string> tried_;  // a name whose directory is missing counts too
};

}  // namespace xbd::convert
