#include "sample/board_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "records/dos_path.h"

namespace xbd::sample {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

bool IsDosSeparator(char c) { return c == '\\' || c == '/'; }

std::string Describe(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

}  // namespace

void BoardDirectory::MakeMainDirectory() {
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (!error) main_ = std::filesystem::canonical(root_, error).string();
  if (error) Fail(root_ + ": " + error.message());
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
    if (!walked.empty() && !IsDosSeparator(walked.back()) && walked.back() != ':') walked += '\\';
    walked += part;
    if (missing) {
      path += '/';
      path += DosUpper(CutTo83(part));
    } else {
      const xbd::HostPath next = ResolveDosPathFrom(disk_, main_, walked);
      if (next.code != 0 || (next.exists && !std::filesystem::is_directory(next.path))) {
        *problem = shown + " leads nowhere: " + walked + " is no directory";
        return "";
      }
      path = next.path;
      missing = !next.exists;
    }
    if (missing && create) {
      if (::mkdir(path.c_str(), 0755) != 0) {
        *problem = Describe(path, errno);
        return "";
      }
      NoteCreated(disk_, path);
      missing = false;
    }
  }
  return path;
}

std::string BoardDirectory::CheckInside(std::string_view dosDirectory) const {
  std::string problem;
  const std::string path = Walk(dosDirectory, false, &problem);
  if (path.empty()) return problem;
  if (path == main_ || path.starts_with(main_ == "/" ? main_ : main_ + "/")) return "";
  return std::string(dosDirectory) + " leads to " + path + ", outside " + root_;
}

std::string BoardDirectory::HostPath(std::string_view dosName) const {
  if (main_.empty()) return "";
  const xbd::HostPath host = ResolveDosPathFrom(disk_, main_, dosName);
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
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    board_.Fail(Describe(path_, errno));
    return;
  }
  // The next name resolved in this directory finds the file without
  // reading the directory again.
  NoteCreated(board_.disk(), path_);
}

BufferedFile::~BufferedFile() {
  Flush();
  if (fd_ >= 0 && ::close(fd_) != 0) board_.Fail(Describe(path_, errno));
}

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
  while (fd_ >= 0 && done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      board_.Fail(Describe(path_, n < 0 ? errno : ENOSPC));
      ::close(fd_);
      fd_ = -1;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  written_ += done;
  buffer_.clear();
}

void WriteWholeFile(BoardDirectory& board, std::string_view dosName, std::string_view bytes) {
  BufferedFile file(board, dosName);
  file.Append(bytes.data(), bytes.size());
}

}  // namespace xbd::sample
