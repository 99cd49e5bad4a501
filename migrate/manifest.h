// MANIFEST: what a backup directory holds, as text an operator can read
// and check by hand (xxhsum -H2 gives the same checksums). One entry a
// line, fields apart by one space, a name always last (so that it may
// hold spaces):
//
//   XBD backup 1
//   root main /srv/bbs
//   root drive-C /srv/dos-c
//   file 4096 3f1c...(32 hex digits) writable main/MSG/GENERAL.HDR
//   file 188 9a0e... read-only drive-C/XBD/MSG/MSG.XBD
//   created main/MSG/GENERAL.225
//   end 2 files 1 created
//
// "root" names the host directory of each folder of the backup (the main
// directory, each mapped drive); "file" a copied file, by its size in
// bytes, its checksum (XXH3-128), its DOS read-only bit and its name in
// the backup, which is also where it goes back to (the root's directory
// and the rest of the name); "created" a file that the migration makes and
// that a restore removes. The "end" line counts both and is written last:
// a MANIFEST without it was cut short.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "migrate/board_place.h"

namespace xbd::migrate {

struct CopiedFile {
  std::string name;  // in the backup: "main/MSG/GENERAL.HDR"
  std::int64_t size = 0;
  std::string checksum;
  bool readOnly = false;
};

struct Manifest {
  std::vector<Root> roots;
  std::vector<CopiedFile> files;
  std::vector<std::string> created;  // names as in the backup
};

std::string ManifestText(const Manifest& manifest);

enum class ManifestReading { Complete, CutShort, Damaged };

// Reads a MANIFEST's text. CutShort when it ends before its "end" line
// (the backup was stopped while writing it), Damaged when a line is not
// one of the forms above or the counts disagree; *why tells which line.
ManifestReading ReadManifest(const std::string& text, Manifest* manifest, std::string* why);

// The host path that a name of the backup goes back to, "" when its
// folder is none of the roots or the name climbs out of it.
std::string HostPathOf(const Manifest& manifest, const std::string& name);

}  // namespace xbd::migrate
