/*
 * Makes a board's main directory, turns DOS names into host paths from there, and writes files
 * through one large buffer each. MakeMainDirectory comes first, because until it has set main_
 * every lookup comes back empty. CheckInside and MakeDirectory share Walk, which goes component by
 * component, while BufferedFile takes its path from HostPath. Failures are not returned but kept
 * in the board's one error, to be read once the files are closed, since closing still writes.
 */
#include "sample/board_directory.h"

#include "records/dos_path.h"
#include "records/failure.h"

namespace xbd::sample {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

bool IsDosSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string Describe(const std::string& path, int code) {
  std::string text = path;
  text += ": ";
  switch (code) {
    case code::kFileNotFound:
      return text + "file not found";
    case code::kPathNotFound:
      return text + "path not found";
    case code::kTooManyOpenFiles:
      return text + "too many open files";
    case code::kAccessDenied:
      return text + "access denied";
    case code::kDiskFull:
      return text + "disk full";
    default:
      return text + "error " + std::to_string(code);
  }
}

// An early return leaves main_ empty, so later names lead nowhere instead of to some other place.
void BoardDirectory::MakeMainDirectory() {
  // The directories on the way first, one at a time; those that are there
  // already are only looked at.
  for (std::size_t end = root_.find('/', 1);; end = root_.find('/', end + 1)) {
    // "/srv/board" gives "/srv", then the whole path; a trailing or doubled slash yields a piece
    // ending in "/", which is skipped.
    const std::string path = root_.substr(0, end);
    if (!path.empty() && path.back() != '/') {
      const EntryKind kind = disk_.host().Look(path).kind;
      if (kind == EntryKind::Missing) {
        if (int made = disk_.host().MakeDirectory(path)) return Fail(Describe(path, made));
      } else if (kind != EntryKind::Directory) {
        return Fail(path + " is not a directory");
      }
    }
    // Leaves before the loop's step, where npos + 1 would wrap to 0 and start the search over.
    if (end == std::string::npos) break;
  }
  main_ = disk_.host().RealPath(root_);
  if (main_.empty()) Fail(Describe(root_, code::kPathNotFound));
}

std::string BoardDirectory::Walk(std::string_view dosDirectory, bool create, std::string* problem) const {
  const std::string shown(dosDirectory);
  if (main_.empty()) {
    *problem = root_ + " is not there";
    return "";
  }
  // The drive and the root, which the components start from.
  std::size_t at = dosDirectory.size() >= 2 && dosDirectory[1] == ':' ? 2 : 0;
  const bool onDrive = at == 2;
  if (at < dosDirectory.size() && IsDosSeparator(dosDirectory[at])) ++at;
  std::string walked(dosDirectory.substr(0, at));
  // "C:\XBD" starts from "C:\", and "MSG" from ".", the main directory.
  const xbd::HostPath start = ResolveDosPathFrom(disk_, main_, walked.empty() ? "." : walked);
  if (start.code != 0) {
    const char letter = onDrive ? DosUpper(dosDirectory.substr(0, 1))[0] : 'C';
    *problem = shown + " leads nowhere: drive " + letter + " has no mapping (set XBD_DRIVE_" + letter +
               " to its host directory)";
    return "";
  }
  std::string path = start.path;
  bool missing = false;
  while (at < dosDirectory.size()) {
    std::size_t end = at;
    while (end < dosDirectory.size() && !IsDosSeparator(dosDirectory[end])) ++end;
    const std::string_view part = dosDirectory.substr(at, end - at);
    at = end + 1;
    if (part.empty() || part == ".") continue;
    // No separator goes after a bare colon: "C:XBD" is relative to the drive's current directory,
    // "C:\XBD" is not.
    if (!walked.empty() && !IsDosSeparator(walked.back()) && walked.back() != ':') walked += '\\';
    walked += part;
    // Below a missing directory nothing can exist, so the rest is spelled out without a lookup.
    if (missing) {
      path += '/';
      path += DosUpper(CutTo83(part));
    } else {
      const xbd::HostPath next = ResolveDosPathFrom(disk_, main_, walked);
      if (next.code != 0 || (next.exists && disk_.host().Look(next.path).kind != EntryKind::Directory)) {
        *problem = shown + " leads nowhere: " + walked + " is no directory";
        return "";
      }
      path = next.path;
      missing = !next.exists;
    }
    if (missing && create) {
      if (int made = disk_.host().MakeDirectory(path)) {
        *problem = Describe(path, made);
        return "";
      }
      NoteCreated(disk_, path);
      missing = false;
    }
  }
  return path;
}

// Empty means success here, but failure in Walk.
std::string BoardDirectory::CheckInside(std::string_view dosDirectory) const {
  std::string problem;
  const std::string path = Walk(dosDirectory, false, &problem);
  if (path.empty()) return problem;
  // The added slash keeps "/srv/board2" from passing as inside "/srv/board"; a root of "/" already
  // ends in one.
  if (path == main_ || path.starts_with(main_ == "/" ? main_ : main_ + "/")) return "";
  return std::string(dosDirectory) + " leads to " + path + ", outside " + root_;
}

std::string BoardDirectory::HostPath(std::string_view dosName) const {
  if (main_.empty()) return "";
  const xbd::HostPath host = ResolveDosPathFrom(disk_, main_, dosName);
  // Whether the file exists is not asked, so a file about to be created gets its path too.
  return host.code == 0 ? host.path : "";
}

void BoardDirectory::MakeDirectory(std::string_view dosName) {
  std::string problem;
  if (Walk(dosName, true, &problem).empty()) Fail(problem);
}

void BoardDirectory::Fail(const std::string& message) {
  if (error_.empty()) error_ = message;
}

BufferedFile::BufferedFile(BoardDirectory& board, std::string_view dosName)
    : board_(board), path_(board.HostPath(dosName)) {
  buffer_.reserve(kBufferSize);
  if (path_.empty()) {
    board_.Fail(std::string(dosName) + " leads nowhere");
    return;
  }
  if (int opened = board_.disk().host().Open(path_, OpenMode::CreateWriteOnly, &handle_, nullptr)) {
    board_.Fail(Describe(path_, opened));
    return;
  }
  // The next name resolved in this directory finds the file without
  // reading the directory again.
  NoteCreated(board_.disk(), path_);
}

// Flush comes before the test, as a failed write closes the handle itself and sets it to -1.
BufferedFile::~BufferedFile() {
  Flush();
  if (handle_ < 0) return;
  if (int closed = board_.disk().host().Close(handle_)) board_.Fail(Describe(path_, closed));
}

// With 1048000 bytes held, 1000 more are split: 576 fill the buffer, which is flushed, and 424
// start the next. Flush empties it even on failure, so there is room on each pass and the loop
// ends.
void BufferedFile::Append(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const std::size_t room = kBufferSize - buffer_.size();
    const std::size_t part = size < room ? size : room;
    buffer_.insert(buffer_.end(), bytes, bytes + part);
    bytes += part;
    size -= part;
    if (buffer_.size() == kBufferSize) Flush();
  }
}

void BufferedFile::Flush() {
  std::size_t done = 0;
  if (handle_ >= 0 && !buffer_.empty()) {
    if (int wrote = board_.disk().host().WriteAt(handle_, -1, buffer_.data(), buffer_.size(), &done)) {
      board_.Fail(Describe(path_, wrote));
      Ignored(board_.disk().host().Close(handle_));
      handle_ = -1;
    }
  }
  // Counts only the bytes reported as written; after a failure the rest of the buffer is dropped.
  written_ += done;
  buffer_.clear();
}

// The file is closed on return, so the board's error then covers the last write as well.
void WriteWholeFile(BoardDirectory& board, std::string_view dosName, std::string_view bytes) {
  BufferedFile file(board, dosName);
  file.Append(bytes.data(), bytes.size());
}

}  // namespace xbd::sample
