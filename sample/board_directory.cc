#include "sample/board_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace xbd::sample {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

std::string Describe(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

}  // namespace

std::string BoardDirectory::HostPath(std::string_view dosName) const {
  std::string path = root_;
  if (!dosName.empty()) path += '/';
  for (char c : dosName) path += c == '\\' ? '/' : c;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

void BoardDirectory::MakeDirectory(std::string_view dosName) {
  std::error_code error;
  const std::string path = HostPath(dosName);
  std::filesystem::create_directories(path, error);
  if (error) Fail(path + ": " + error.message());
}

void BoardDirectory::Fail(const std::string& message) {
  if (error_.empty()) error_ = message;
}

BufferedFile::BufferedFile(BoardDirectory& board, std::string_view dosName)
    : board_(board), path_(board.HostPath(dosName)) {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) board_.Fail(Describe(path_, errno));
  buffer_.reserve(kBufferSize);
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
