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

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xbd {

class BoardDisk;

struct HostPath {
  int code = 0;         // 0, or 3 when a directory on the way is missing
  std::string path;     // host path (valid when code is 0)
  bool exists = false;  // the last component names an existing entry
  std::string dosName;  // the DOS name as used: cut to 79 and 8.3 per part
  // The directory in which the last component was looked up, when it was:
  // it tells two names of one directory apart without asking the host.
  bool directoryKnown = false;
  std::uint64_t directoryDevice = 0;
  std::uint64_t directoryInode = 0;
};

HostPath ResolveDosPath(BoardDisk& disk, std::string_view dosName);

// The same for a program whose main directory is `mainDirectory` rather
// than the current directory: the tools that look at a board from outside
// it (a listing of its files, a sample board written into a directory)
// find its files exactly as the programs run in it do. `mainDirectory` is
// an absolute host path without symbolic links, as getcwd gives it.
HostPath ResolveDosPathFrom(BoardDisk& disk, const std::string& mainDirectory, std::string_view dosName);

// Cuts one name component to 8.3 ("MAINFILE.XBD", "VERYLONG.TEX").
std::string CutTo83(std::string_view component);

// The upper-case spelling of a DOS name (a..z become A..Z, nothing else).
std::string DosUpper(std::string_view text);

// Splits a DOS name into its directory part (up to and including the last
// separator or the drive colon) and its last component.
void SplitDosName(std::string_view dosName, std::string* directory, std::string* last);

// Tell the library of a file that it has just created, deleted or renamed
// (by its host paths), right after the change, so that what it knows of
// the directory stays true without reading the directory again. A change
// that the library is not told of shows as one by something else.
void NoteCreated(BoardDisk& disk, const std::string& hostPath);
void NoteRemoved(BoardDisk& disk, const std::string& hostPath);
void NoteRenamed(BoardDisk& disk, const std::string& fromHostPath, const std::string& toHostPath);

// While one of these lives, nothing but this program changes the
// directories that names resolve in, nor the current directory: what the
// library saw of a directory once in that span it does not look at again,
// where otherwise every name resolved looks at every directory on its way.
// A program holds one over work in which no operator is asked anything
// (nothing else uses the board's files while a program runs). Its own
// changes keep the library's view true through NoteCreated and the like;
// once the span is over, every directory is looked at again. The span is
// the disk's: it keeps what was seen (BoardDisk::caches()).
//
// Measured gain: 0.09 s of 0.36 s CPU time on the benchmark board (without
// its sync; 0.45 s without the span).
class TrustedDirectories {
 public:
  explicit TrustedDirectories(BoardDisk& disk);
  ~TrustedDirectories();
  TrustedDirectories(const TrustedDirectories&) = delete;
  TrustedDirectories& operator=(const TrustedDirectories&) = delete;

 private:
  BoardDisk& disk_;
};

// The names of the regular files in the directory that a DOS directory
// part names ("" is the main directory, "MSG\" a subdirectory), sorted.
// Sets *code to 0, or 3 when the directory does not resolve.
std::vector<std::string> ListDosDirectory(BoardDisk& disk, std::string_view dosDirectory, int* code);

}  // namespace xbd
