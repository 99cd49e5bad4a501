// DOS file names on the host.
//
// The board's files name each other with DOS paths: backslash separators,
// 8.3 names, drive letters, no regard to case. ResolveDosPath maps such a
// name onto the host:
//   - at most 79 characters of the name are used;
//   - "\" and "/" separate components; each component is cut to 8.3 (base
//     8, extension 3) and matched without regard to case against the host
//     directory; an exact spelling wins, else the first match in byte order;
//   - "X:" names the host directory in the environment variable XBD_DRIVE_X;
//     a leading "\" without a drive is the root of drive C; an unmapped
//     drive gives code 3;
//   - ".." never climbs above the root of its drive. A relative name stays
//     inside drive C's mapping when the main (current) directory lies in it,
//     otherwise inside the main directory. Names come from the board's data
//     files, so this is what keeps a damaged or hostile board from touching
//     files outside it;
//   - a missing directory on the way gives code 3; a missing last component
//     resolves to the upper-case spelling of its DOS name, which is the
//     host name a newly created or renamed file gets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xbd {

struct HostPath {
  int code = 0;         // 0, or 3 when a directory on the way is missing
  std::string path;     // host path (valid when code is 0)
  bool exists = false;  // the last component names an existing entry
  std::string dosName;  // the DOS name as used: cut to 79 and 8.3 per part
};

HostPath ResolveDosPath(std::string_view dosName);

// Cuts one name component to 8.3 ("MAINFILE.XBD", "VERYLONG.TEX").
std::string CutTo83(std::string_view component);

// The upper-case spelling of a DOS name (a..z become A..Z, nothing else).
std::string DosUpper(std::string_view text);

// Splits a DOS name into its directory part (up to and including the last
// separator or the drive colon) and its last component.
void SplitDosName(std::string_view dosName, std::string* directory, std::string* last);

// Forgets what the library knows of the directory that holds `hostPath`;
// called whenever the library creates, renames or deletes a file there.
void ForgetDirectoryOf(const std::string& hostPath);

// The names of the regular files in the directory that a DOS directory
// part names ("" is the main directory, "MSG\" a subdirectory), sorted.
// Sets *code to 0, or 3 when the directory does not resolve.
std::vector<std::string> ListDosDirectory(std::string_view dosDirectory, int* code);

}  // namespace xbd
