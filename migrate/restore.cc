/*
 * Puts a board back from a backup directory. Restore reads the MANIFEST first and gives up before
 * touching the board if it is missing, unreadable, cut short or damaged. It then removes files the
 * migration made and restores the copied ones through a Restoring, where a failure adds a name to
 * `left` and the loop goes on. If anything changed, the roots are synced, and the RUN marker goes
 * last, only when `left` is empty.
 */
#include "migrate/restore.h"

#include <set>

#include "disk/path_text.h"
#include "migrate/backup.h"
#include "migrate/file_work.h"
#include "migrate/manifest.h"
#include "migrate/run_marker.h"
#include "records/failure.h"

namespace xbd::migrate {
namespace {

// Beside the file it replaces, so that the last step is a rename within
// one directory; a restore cut short leaves it, and the next one removes
// or replaces it.
std::string TemporaryOf(const std::string& target) { return target + ".xbd-restore"; }

std::string CodeText(int code) { return "code " + std::to_string(code); }

// Restored means that the board was changed, by writing a file, setting its bit or removing one;
// Restore syncs the roots when it sees one. Left means that the name stands in outcome.left.
enum class FileResult { Restored, Unchanged, Left };

struct Restoring {
  BoardDisk& disk;
  const Manifest& manifest;
  const std::string& directory;
  RestoreOutcome& outcome;

  FileResult Leave(const std::string& name, const std::string& why) {
    outcome.lines.push_back("NOT restored " + name + ": " + why);
    outcome.left.push_back(name);
    return FileResult::Left;
  }

  // False has two meanings, told apart by *code: nonzero when the file could not be read, zero
  // when it was read but its size or checksum differs.
  bool SameAsBackedUp(const std::string& path, const CopiedFile& file, int* code) {
    std::int64_t size = 0;
    std::string checksum;
    *code = ChecksumFile(disk, path, &size, &checksum);
    return *code == code::kOk && size == file.size && checksum == file.checksum;
  }

  // The target is left alone until a checked temporary stands beside it, except when its contents
  // are already right and only the read-only bit has to change.
  FileResult RestoreFile(const CopiedFile& file) {
    const std::string target = HostPathOf(manifest, file.name);
    if (target.empty()) return Leave(file.name, "the MANIFEST names no root for it");
    const std::string copy = ChildPath(directory, file.name);
    int code = 0;
    // The copy is checked before anything of the board is touched.
    if (!SameAsBackedUp(copy, file, &code))
      return Leave(file.name, code ? "its copy in the backup is unreadable (" + CodeText(code) + ")"
                                   : "its copy in the backup does not match the MANIFEST's "
                                     "size and checksum");
    const std::string temporary = TemporaryOf(target);
    const Entry there = disk.host().Look(target);
    if (there.kind == EntryKind::Regular && SameAsBackedUp(target, file, &code)) {
      // This branch returns before the later clean-up, so a leftover temporary has to go here or
      // it would stay on the board.
      if (disk.host().Look(temporary).kind == EntryKind::Regular)
        if (int deleted = DeleteCounted(disk, temporary))
          return Leave(file.name, "a temporary file beside it stays (" + CodeText(deleted) + ")");
      // The two flags are opposites, so unequal means that the bit is right: writable true with
      // readOnly false, or the reverse. Equal values, such as both true, mean that the bit must
      // change.
      if (there.ownerWritable != file.readOnly) {
        outcome.lines.push_back("Unchanged " + file.name + ": already as backed up");
        return FileResult::Unchanged;
      }
      if (int set = SetReadOnlyCounted(disk, target, file.readOnly))
        return Leave(file.name, "its read-only bit cannot be set (" + CodeText(set) + ")");
      outcome.lines.push_back("Restored " + file.name + " (its read-only bit)");
      return FileResult::Restored;
    }
    // Nonzero only when the target is a regular file that could not be read: for other kinds the
    // check above is skipped, and `code` is still zero from the copy's check.
    if (code) return Leave(file.name, "it is unreadable (" + CodeText(code) + ")");
    if (there.kind != EntryKind::Regular && there.kind != EntryKind::Missing)
      return Leave(file.name, "something that is not a file has its name");

    const std::string root = RootDirectoryOf(file.name);
    if (int made = MakeDirectoriesBelow(disk, root, ParentPath(target)))
      return Leave(file.name, "its directory cannot be made (" + CodeText(made) + ")");
    // One left by a restore cut short may be read-only by now.
    if (disk.host().Look(temporary).kind == EntryKind::Regular)
      if (int deleted = DeleteCounted(disk, temporary))
        return Leave(file.name, "a temporary file beside it stays (" + CodeText(deleted) + ")");
    std::int64_t size = 0;
    std::string checksum;
    if (int copied = CopyWithChecksum(disk, copy, temporary, &size, &checksum))
      return Leave(file.name, "it cannot be written (" + CodeText(copied) + ")");
    // The copy was checked in an earlier read, so the size and checksum from this one are compared
    // too, before the target is deleted.
    if (size != file.size || checksum != file.checksum) {
      disk.host().Delete(temporary);
      return Leave(file.name, "its copy changed while it was put back");
    }
    if (int failed = PutInPlace(file, temporary, target, there.kind == EntryKind::Regular)) {
      // Not counted: the clean-up after a failure must not fail in its
      // turn. The backup still holds the file.
      disk.host().Delete(temporary);
      return Leave(file.name, "it cannot take its place (" + CodeText(failed) + ")");
    }
    outcome.lines.push_back("Restored " + file.name);
    return FileResult::Restored;
  }

  // The checked temporary copy takes the target's read-only bit and name.
  int PutInPlace(const CopiedFile& file, const std::string& temporary, const std::string& target,
                 bool replacing) {
    // Set before the rename, so that the file does not appear under its real name without its
    // read-only bit.
    if (file.readOnly)
      if (int set = SetReadOnlyCounted(disk, temporary, true)) return set;
    // The old file goes only now that its replacement is complete. If the run stops before the
    // rename, the next restore finds the target missing and writes it again from the backup.
    if (replacing)
      if (int deleted = DeleteCounted(disk, target)) return deleted;
    return RenameCounted(disk, temporary, target);
  }

  // A missing file counts as Unchanged, which lets a second restore pass over what the first one
  // removed. Anything else that is not a regular file is reported and stays.
  FileResult RemoveCreated(const std::string& name) {
    const std::string target = HostPathOf(manifest, name);
    if (target.empty()) return Leave(name, "the MANIFEST names no root for it");
    const Entry there = disk.host().Look(target);
    if (there.kind == EntryKind::Missing) {
      outcome.lines.push_back("Unchanged " + name + ": made by the migration, not there");
      return FileResult::Unchanged;
    }
    if (there.kind != EntryKind::Regular) return Leave(name, "made by the migration, but not a file now");
    if (int deleted = DeleteCounted(disk, target))
      return Leave(name, "made by the migration, it cannot be removed (" + CodeText(deleted) + ")");
    outcome.lines.push_back("Removed " + name + ": made by the migration");
    return FileResult::Restored;
  }

  // The folder is the part before the first slash: "main/MSG/A.HDR" gives "main". A name without a
  // slash is taken whole.
  std::string RootDirectoryOf(const std::string& name) const {
    const std::string folder = name.substr(0, name.find('/'));
    for (const Root& root : manifest.roots)
      if (root.folder == folder) return root.directory;
    return "/";
  }
};

}  // namespace

RestoreOutcome Restore(BoardDisk& disk, const std::string& backupDirectory) {
  RestoreOutcome outcome;
  outcome.directory = backupDirectory;
  const std::string manifestPath = ChildPath(backupDirectory, kManifestName);
  if (disk.host().Look(manifestPath).kind == EntryKind::Missing) {
    outcome.status = RestoreStatus::NoBackup;
    outcome.lines.push_back("The backup " + backupDirectory +
                            " has no MANIFEST: it was stopped before it was finished, "
                            "and the board was not changed.");
    return outcome;
  }
  std::string text;
  Manifest manifest;
  std::string why;
  // The status is not set here or for a damaged MANIFEST: it keeps its default, CouldNotFinish.
  // NoBackup is for a MANIFEST that is missing or cut short, which means that the board was never
  // changed.
  if (int read = ReadTextFile(disk, manifestPath, &text)) {
    outcome.lines.push_back("The MANIFEST of " + backupDirectory + " is unreadable (" + CodeText(read) +
                            "); nothing was restored.");
    outcome.left.push_back(kManifestName);
    return outcome;
  }
  switch (ReadManifest(text, &manifest, &why)) {
    case ManifestReading::Complete:
      break;
    case ManifestReading::CutShort:
      outcome.status = RestoreStatus::NoBackup;
      outcome.lines.push_back("The MANIFEST of " + backupDirectory + " is cut short (" + why +
                              "): the backup was never finished, and the board was not changed.");
      return outcome;
    case ManifestReading::Damaged:
      outcome.lines.push_back("The MANIFEST of " + backupDirectory + " is damaged (" + why +
                              "); nothing was restored.");
      outcome.left.push_back(kManifestName);
      return outcome;
  }

  Restoring restoring{disk, manifest, backupDirectory, outcome};
  std::set<std::string> copied;
  for (const CopiedFile& file : manifest.files) copied.insert(file.name);
  // The created files go first: a renamed file's new name may be taken by
  // a file the migration made.
  bool changed = false;
  // A name in both lists is skipped here, since RestoreFile puts the backed-up contents in its
  // place.
  for (const std::string& name : manifest.created)
    if (!copied.count(name)) changed |= restoring.RemoveCreated(name) == FileResult::Restored;
  for (const CopiedFile& file : manifest.files)
    changed |= restoring.RestoreFile(file) == FileResult::Restored;

  if (changed) {
    for (const Root& root : manifest.roots) {
      if (disk.host().Look(root.directory).kind != EntryKind::Directory) continue;
      if (int failed = SyncFileSystemCounted(disk, root.directory)) {
        // Nothing written can be vouched for now.
        outcome.lines.push_back("The restored files of " + root.folder +
                                " cannot be put on stable storage (" + CodeText(failed) + ").");
        // The compared prefix includes the slash: for the folder "main" it is the five characters
        // "main/", so "main2/A" does not match.
        for (const CopiedFile& file : manifest.files)
          if (file.name.compare(0, root.folder.size() + 1, root.folder + "/") == 0)
            outcome.left.push_back(file.name);
      }
    }
  }
  if (!outcome.left.empty()) {
    outcome.status = RestoreStatus::CouldNotFinish;
    outcome.lines.push_back("The restore could not finish: " + std::to_string(outcome.left.size()) +
                            " file(s) are not as backed up in " + backupDirectory + ".");
    return outcome;
  }
  // Comes after any syncs and only with `left` empty, because FindUnfinishedBackups stops
  // reporting the backup once the marker is gone. A marker that cannot be removed adds a line but
  // does not change the status.
  if (int over = MarkRunOver(disk, backupDirectory))
    outcome.lines.push_back("The board is restored, but the RUN marker of " + backupDirectory + " stays (" +
                            CodeText(over) + ").");
  outcome.status = changed ? RestoreStatus::Done : RestoreStatus::NothingToDo;
  outcome.lines.push_back(changed ? "The board is restored from " + backupDirectory + "."
                                  : "Nothing to do: the board is as backed up in " + backupDirectory + ".");
  return outcome;
}

}  // namespace xbd::migrate
