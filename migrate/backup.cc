/*
 * Copies the board files that are about to be changed into a backup directory and records them in
 * a manifest. MakeBackup first plans the names and checks the free space, so a refusal or a lack
 * of space is reported before anything is written. It then copies with checksums, writes the
 * manifest under a draft name, syncs, reads each copy back and compares it, and only then renames
 * the draft and syncs again. The final manifest name is thus the mark of a finished backup, and
 * the order of these steps must stay.
 */
#include "migrate/backup.h"

#include <set>

#include "disk/path_text.h"
#include "migrate/file_work.h"
#include "migrate/manifest.h"
#include "records/failure.h"

namespace xbd::migrate {
namespace {

constexpr std::int64_t kBlock = 4096;

// Rounds up to whole blocks: 0 stays 0, 1 gives 4096, 4096 stays and 4097 gives 8192.
std::int64_t Blocks(std::int64_t bytes) { return (bytes + kBlock - 1) / kBlock * kBlock; }

BackupOutcome Outcome(BackupStatus status, std::string message, int code = 0) {
  BackupOutcome outcome;
  outcome.status = status;
  outcome.message = std::move(message);
  outcome.code = code;
  return outcome;
}

BackupOutcome FailedOn(const std::string& what, int code) {
  return Outcome(
      BackupStatus::Failed,
      "The backup failed (code " + std::to_string(code) + ") at " + what + "; the board was not changed.",
      code);
}

// The name in the backup of a board file, or a refusal in *why.
std::string NameOf(const BoardPlace& board, const BoardFile& file, std::string* why) {
  // The whole host path is tested, not just the part that goes into the name.
  if (file.hostPath.find('\n') != std::string::npos) {
    *why = "The file " + file.dosName + " has a line break in its host path.";
    return "";
  }
  std::string name = BackupNameOf(board, file.hostPath);
  if (name.empty())
    *why = "The file " + file.dosName + " (" + file.hostPath +
           ") lies neither in the main directory nor in a mapped drive.";
  return name;
}

// The copied files and the created names of the request, each once.
bool PlanManifest(BoardDisk& disk, const BackupRequest& request, Manifest* manifest,
                  std::vector<std::string>* sources, std::string* why) {
  manifest->roots = RootsOf(request.board);
  std::set<std::string> seen;
  for (const BoardFile& file : request.changed) {
    std::string name = NameOf(request.board, file, why);
    if (name.empty()) return false;
    // Two entries with the same name in the backup yield one copy; the first one wins.
    if (!seen.insert(name).second) continue;
    const Entry entry = disk.host().Look(file.hostPath);
    if (entry.kind != EntryKind::Regular) {
      *why = "The file " + file.dosName + " (" + file.hostPath + ") is not a regular file.";
      return false;
    }
    manifest->files.push_back({name, entry.size, std::string(32, '0'), !entry.ownerWritable});
    // Entry i of sources belongs to entry i of manifest->files, which the copy loop relies on; the
    // two may only grow together.
    sources->push_back(file.hostPath);
  }
  for (const BoardFile& file : request.created) {
    std::string name = NameOf(request.board, file, why);
    if (name.empty()) return false;
    // A name already copied is not also listed as created. The file is not looked up, since it
    // need not exist yet.
    if (seen.insert(name).second) manifest->created.push_back(name);
  }
  return true;
}

std::int64_t DirectoriesOf(const Manifest& manifest) {
  std::set<std::string> directories;
  // The leading slash makes the climb end at "/". C/DATA/A and C/DATA/B give /C/DATA and /C, so 2,
  // as the set counts a shared directory once.
  for (const CopiedFile& file : manifest.files)
    for (std::string at = ParentPath("/" + file.name); at != "/"; at = ParentPath(at)) directories.insert(at);
  return static_cast<std::int64_t>(directories.size());
}

}  // namespace

std::int64_t SpaceForBackup(const std::vector<std::int64_t>& sizes, std::int64_t manifestSize,
                            std::int64_t directories) {
  // A 100-byte manifest, two directories and files of 1 and 4097 bytes need 4096 + 8192 + 4096 +
  // 8192 = 24576.
  std::int64_t total = Blocks(manifestSize) + directories * kBlock;
  for (std::int64_t size : sizes) total += Blocks(size);
  return total;
}

BackupOutcome MakeBackup(BoardDisk& disk, const BackupRequest& request) {
  Manifest manifest;
  std::vector<std::string> sources;
  std::string why;
  if (!PlanManifest(disk, request, &manifest, &sources, &why))
    return Outcome(BackupStatus::Refused, why + " Nothing was copied.");

  // The checksums are not known yet, but their length is.
  std::vector<std::int64_t> sizes;
  for (const CopiedFile& file : manifest.files) sizes.push_back(file.size);
  const std::int64_t needed = SpaceForBackup(sizes, static_cast<std::int64_t>(ManifestText(manifest).size()),
                                             DirectoriesOf(manifest));
  std::int64_t free = 0;
  if (int looked = disk.host().FreeSpace(request.directory, &free))
    return FailedOn("the free space of " + request.directory, looked);
  if (free < needed) {
    BackupOutcome outcome =
        Outcome(BackupStatus::NoSpace, "The backup needs " + std::to_string(needed) + " bytes, but " +
                                           request.directory + " has " + std::to_string(free) +
                                           " bytes free; nothing was copied.");
    outcome.needed = needed;
    outcome.free = free;
    return outcome;
  }

  for (std::size_t i = 0; i < manifest.files.size(); ++i) {
    CopiedFile& file = manifest.files[i];
    const std::string copy = ChildPath(request.directory, file.name);
    if (int made = MakeDirectoriesBelow(disk, request.directory, ParentPath(copy)))
      return FailedOn("the directory of " + file.name, made);
    // The size goes in by pointer along with the checksum, so the manifest can record what was
    // really copied even if the file has changed since it was planned.
    if (int copied = CopyWithChecksum(disk, sources[i], copy, &file.size, &file.checksum, CopySync::Later))
      return FailedOn("the copy of " + file.name, copied);
    // Set after the copy is written, since a read-only file could refuse the writing.
    if (file.readOnly)
      if (int set = SetReadOnlyCounted(disk, copy, true))
        return FailedOn("the read-only bit of " + file.name, set);
  }

  const std::string draft = ChildPath(request.directory, kManifestDraftName);
  const std::string final = ChildPath(request.directory, kManifestName);
  // The text is built anew because the checksums were filled in by the loop above.
  if (int written = WriteTextFile(disk, draft, ManifestText(manifest)))
    return FailedOn("the MANIFEST", written);
  if (int synced = SyncFileSystemCounted(disk, request.directory))
    return FailedOn("the sync of the backup", synced);

  for (const CopiedFile& file : manifest.files) {
    std::int64_t size = 0;
    std::string checksum;
    if (int read = ChecksumFile(disk, ChildPath(request.directory, file.name), &size, &checksum))
      return FailedOn("the reading back of " + file.name, read);
    if (size != file.size || checksum != file.checksum)
      return Outcome(
          BackupStatus::Failed,
          "The copy of " + file.name + " does not read back as it was written; the board was not changed.",
          code::kDiskFull);
  }

  // Up to this point a failure leaves the copies made so far, and perhaps the draft, but no
  // renamed manifest.
  if (int renamed = RenameCounted(disk, draft, final)) return FailedOn("the MANIFEST", renamed);
  if (int synced = SyncFileSystemCounted(disk, request.directory)) {
    // Not on stable storage: the backup must not pass for finished.
    disk.host().Rename(final, draft);
    return FailedOn("the sync of the MANIFEST", synced);
  }
  BackupOutcome outcome = Outcome(BackupStatus::Made, "");
  outcome.needed = needed;
  outcome.free = free;
  return outcome;
}

}  // namespace xbd::migrate
