// What this run has done to which host file, so that no file is renamed
// away or converted twice in one run, whichever step leads to it again.
// Files are compared by the host file that their DOS names resolve to.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "records/board_disk.h"

namespace xbd::convert {

class RunRegistry {
 public:
  explicit RunRegistry(BoardDisk& disk) : disk_(&disk) {}

  // A ".225" file that a rename of this run produced.
  void NoteProduced(const std::string& dosName);
  bool ProducedThisRun(const std::string& dosName) const;

  // A file (by its usual name) that a step of this run renamed and
  // converted, or began to.
  void NoteConverted(const std::string& dosName);
  bool ConvertedThisRun(const std::string& dosName) const;
  // The DOS names of those files, one per host file: where the run wrote.
  std::vector<std::string> ConvertedNames() const;

  // A file (by its usual name) that a step of this run set out to rename
  // and convert, whatever came of it: missing, not openable, converted.
  void NoteTried(const std::string& dosName);
  bool TriedThisRun(const std::string& dosName) const;

 private:
  BoardDisk* disk_;
  // By host file key, the DOS name under which the run first reached it.
  std::map<std::string, std::string> produced_;
  std::map<std::string, std::string> converted_;
  std::set<std::string> tried_;  // by HostFileKey: a missing directory counts too
};

// The host file that a DOS name reaches, spelled so that every DOS name of
// one file gives the same key (also once a step has renamed it away and
// created it anew). A name whose directory is missing reaches no file; it
// gets a key of its own, "?" and its upper-case spelling.
std::string HostFileKey(BoardDisk& disk, const std::string& dosName);

}  // namespace xbd::convert
