// What the contents of a board's files tell of the programs that have run
// on it: the passwords and repaired bytes of the user and system records,
// and the bytes of the message texts that RECAST2 rewrites.
#include <algorithm>
#include <cstring>

#include "disk/real_disk.h"
#include "layouts/system_record_206.h"
#include "layouts/user_record_206.h"
#include "records/failure.h"
#include "stage/board_stage.h"

namespace xbd::stage {
namespace {

constexpr std::size_t kBlockSize = 128;           // RECAST2's unit
constexpr std::size_t kChunk = 512 * kBlockSize;  // read at once

// Reads a file of the table a part at a time, as much as can be read.
class FileReader {
 public:
  FileReader(RealDisk& disk, const std::string& path) : disk_(disk) {
    Entry entry;
    if (disk_.Open(path, OpenMode::ReadOnly, &handle_, &entry) != 0) handle_ = -1;
  }
  ~FileReader() {
    if (handle_ >= 0) Ignored(disk_.Close(handle_));
  }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Up to `size` bytes from `offset`; fewer at the end or on a failure.
  std::size_t Read(std::uint64_t offset, void* data, std::size_t size) {
    std::size_t done = 0;
    if (handle_ >= 0) Ignored(disk_.ReadAt(handle_, static_cast<std::int64_t>(offset), data, size, &done));
    return done;
  }

 private:
  RealDisk& disk_;
  FileHandle handle_ = -1;
};

bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The state of UserExtraBytes that USERMEND gives every user: element 1
// is 1, element 2 tells UserSwitchC (3 set, 2 clear), the rest are 0.
bool HoldsUserMendRepair(const UserRecord206& user) {
  if (user.UserExtraBytes[0] != 1 || user.UserExtraBytes[1] != (user.UserSwitchC.test() ? 3 : 2))
    return false;
  return std::all_of(std::begin(user.UserExtraBytes) + 2, std::end(user.UserExtraBytes),
                     [](Byte b) { return b == 0; });
}

void ReadUsers(FileReader& file, std::uint64_t records, StageEvidence& evidence) {
  UserRecord206 user;
  for (std::uint64_t n = 0; n < records; ++n) {
    if (file.Read(n * sizeof user, &user, sizeof user) != sizeof user) return;
    ++evidence.users;
    if (!IsDigits(user.UserPassword.view())) ++evidence.textPasswords;
    if (!HoldsUserMendRepair(user)) ++evidence.unmendedUsers;
  }
}

bool HoldsBrdMendRepair(FileReader& file) {
  SystemRecord206 board;
  if (file.Read(0, &board, sizeof board) != sizeof board) return false;
  return board.RepairByte == 255 && board.RepairFlag.raw == 1;
}

// Whether a whole block of the text holds a byte that RECAST2 rewrites; a
// tail shorter than a block it leaves alone.
bool HoldsUnrecastBytes(FileReader& file, std::uint64_t bytes) {
  const std::uint64_t whole = bytes - bytes % kBlockSize;
  std::string chunk(kChunk, '\0');
  for (std::uint64_t at = 0; at < whole; at += kChunk) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, whole - at));
    const std::size_t got = file.Read(at, chunk.data(), wanted);
    const auto end = chunk.begin() + static_cast<std::ptrdiff_t>(got);
    if (std::find_if(chunk.begin(), end, [](char c) {
          const auto b = static_cast<unsigned char>(c);
          return b == 175 || b == 176;
        }) != end)
      return true;
    if (got < wanted) return false;
  }
  return false;
}

// Whether two files hold the same bytes, read a part at a time.
bool SameBytes(FileReader& a, FileReader& b, std::uint64_t bytes) {
  std::string chunkA(kChunk, '\0');
  std::string chunkB(kChunk, '\0');
  for (std::uint64_t at = 0; at < bytes; at += kChunk) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, bytes - at));
    if (a.Read(at, chunkA.data(), wanted) != wanted || b.Read(at, chunkB.data(), wanted) != wanted)
      return false;
    if (std::memcmp(chunkA.data(), chunkB.data(), wanted) != 0) return false;
  }
  return true;
}

// USER.214 beside a user file of 2.06 to 2.25 records, with its bytes.
bool UserCopyMatches(RealDisk& disk, const std::string& directory, const BoardFiles& board) {
  const BoardFile* users = nullptr;
  const BoardFile* copy = nullptr;
  for (const BoardFile& f : board.files) {
    if (IsMainDataFile(f, "USER.XBD") && f.layout == kUserRecord206Layout.name) users = &f;
    if (IsMainDataFile(f, "USER.214")) copy = &f;
  }
  if (users == nullptr || copy == nullptr || users->bytes != copy->bytes) return false;
  FileReader a(disk, directory + "/" + users->path);
  FileReader b(disk, directory + "/" + copy->path);
  return SameBytes(a, b, users->bytes);
}

}  // namespace

StageEvidence GatherStageEvidence(const std::string& directory, const BoardFiles& board) {
  StageEvidence evidence;
  RealDisk disk(false);
  auto isSystemRecord206 = [](const BoardFile& f) {
    return IsMainDataFile(f, "BOARD.XBD") && f.layout == kSystemRecord206Layout.name;
  };
  // The texts tell something only between RECAST1 and CONVERT; on a board
  // of another stage they would be read through for nothing.
  const bool textsTell = std::any_of(board.files.begin(), board.files.end(), isSystemRecord206);
  for (const BoardFile& f : board.files) {
    const bool users = IsMainDataFile(f, "USER.XBD") && f.layout == kUserRecord206Layout.name;
    const bool system = isSystemRecord206(f);
    const bool text = textsTell && f.layout == kMessageTextLayout;
    if (!users && !system && !text) continue;
    FileReader file(disk, directory + "/" + f.path);
    if (users) ReadUsers(file, f.records, evidence);
    if (system) evidence.boardMended = HoldsBrdMendRepair(file);
    if (text && HoldsUnrecastBytes(file, f.bytes)) evidence.unrecastTexts.push_back(f.path);
  }
  evidence.userCopyMatches = UserCopyMatches(disk, directory, board);
  return evidence;
}

}  // namespace xbd::stage
