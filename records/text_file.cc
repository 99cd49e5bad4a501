#include "records/text_file.h"

#include "records/dos_path.h"
#include "records/failure.h"
#include "records/record_file.h"

namespace xbd {

TextFile::~TextFile() {
  if (handle_ >= 0) disk_->host().Close(handle_);
}

int TextFile::Open(std::string_view dosName, OpenMode mode, bool mustExist, bool needsWrite) {
  if (handle_ >= 0) {
    disk_->host().Close(handle_);
    handle_ = -1;
  }
  if (int injected = disk_->Begin(mustExist ? FileOperation::Open : FileOperation::Create)) return injected;
  if (dosName.empty()) return code::kFileNotFound;
  HostPath host = ResolveDosPath(*disk_, dosName);
  if (host.code) return host.code;
  if (mustExist && !host.exists) return code::kFileNotFound;
  // Opening an existing file without creating or emptying it changes
  // nothing, so the file itself is asked what it is afterwards (one look
  // instead of two); a file that is to be emptied is asked first.
  if (!mustExist && host.exists && hostfile::IsProtected(*disk_, host.path)) return code::kAccessDenied;
  // Never waits: a FIFO or a device named like the log is code 5.
  FileHandle handle = -1;
  Entry entry;
  if (int opened = disk_->host().Open(host.path, mode, &handle, &entry)) return opened;
  if (mustExist && needsWrite && !entry.ownerWritable) {  // root opens it all the same
    disk_->host().Close(handle);
    return code::kAccessDenied;
  }
  if (!host.exists) NoteCreated(*disk_, host.path);
  handle_ = handle;
  return code::kOk;
}

int TextFile::OpenForReading(std::string_view dosName) {
  return Open(dosName, OpenMode::ReadOnly, true, false);
}

int TextFile::Create(std::string_view dosName) {
  return Open(dosName, OpenMode::CreateWriteOnly, false, true);
}

int TextFile::OpenForAppending(std::string_view dosName) {
  return Open(dosName, OpenMode::AppendOnly, true, true);
}

int TextFile::WriteLine(std::string_view text) {
  if (int injected = disk_->Begin(FileOperation::Write)) return injected;
  if (handle_ < 0) return code::kNotOpen;
  std::string line(text);
  line += "\r\n";
  std::size_t done = 0;
  return disk_->host().WriteAt(handle_, -1, line.data(), line.size(), &done);
}

int TextFile::Close() {
  if (int injected = disk_->Begin(FileOperation::Close)) return injected;
  if (handle_ < 0) return code::kNotOpen;
  FileHandle handle = handle_;
  handle_ = -1;
  return disk_->host().Close(handle);
}

}  // namespace xbd
