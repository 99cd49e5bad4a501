// What the record layer keeps of a disk between calls: the DOS name
// resolution's view of the directories, the record files' open list and
// spare buffers, and what a program has told of its causes. Held by the
// board disk (BoardDisk::caches()); the logic that fills it is in
// dos_path.cc, record_file.cc and causes.cc.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/dos_path.h"

namespace xbd {

class Console;
class RecordFile;

// What a host directory holds, by upper-case spelling, with the stamp of
// the directory it was read under (see ListingOf in dos_path.cc).
struct DirectoryListing {
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  std::uint64_t inode = 0;
  std::uint64_t device = 0;
  std::uint64_t trustedIn = 0;  // the trusted span that looked at it, 0 for none
  std::unordered_map<std::string, std::vector<std::string>> byUpperName;  // each sorted
};

struct DosNameCache {
  // While a TrustedDirectories lives, the library's own changes are the
  // only ones; `trustEpoch` numbers the trusted spans, so that what was
  // seen in one span is looked at again in the next.
  int trustDepth = 0;
  std::uint64_t trustEpoch = 0;
  std::string trustedCwd;
  std::uint64_t trustedCwdEpoch = 0;
  // The real path of each drive mapping, by the mapping's text.
  std::map<std::string, std::string> driveRoots;
  std::unordered_map<std::string, DirectoryListing> listings;
  // While trusted, the answers themselves, until the library changes a
  // directory; `answersEpoch` is the span they were given in.
  std::uint64_t answersEpoch = 0;
  std::unordered_map<std::string, HostPath> answers;
};

struct RecordFileCache {
  // The open record files, so that pending appends can be written out
  // before another file is opened and when the program ends.
  std::vector<RecordFile*> open;
  // The buffers of closed files, kept for the next file.
  std::vector<std::vector<std::uint8_t>> spareBuffers;
};

// What a program tells on standard error of why a file could not be used
// (records/causes.cc): the name it tells under, and the drive letters
// without a mapping that names were resolved on, each with the first such
// name, in the order met. Each drive is told once a run.
struct CauseNotes {
  std::string program;         // "xbd-convert"; "" while nothing is told at once
  Console* console = nullptr;  // where they are told, once `program` is set
  std::vector<std::pair<char, std::string>> unmappedDrives;  // upper-case letter, DOS name
};

struct BoardDiskCaches {
  DosNameCache dosNames;
  RecordFileCache recordFiles;
  CauseNotes causes;
};

}  // namespace xbd
