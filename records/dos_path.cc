#include "records/dos_path.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "records/board_disk.h"
#include "records/causes.h"
#include "records/failure.h"

namespace xbd {
namespace {

constexpr std::size_t kMaxDosName = 79;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

DosNameCache& CacheOf(BoardDisk& disk) { return disk.caches().dosNames; }

bool Trusting(const DosNameCache& cache) { return cache.trustDepth > 0; }

std::string CurrentDirectory(BoardDisk& disk) {
  // Only the program itself could change it while trusted, and it does not.
  DosNameCache& cache = CacheOf(disk);
  if (Trusting(cache) && cache.trustedCwdEpoch == cache.trustEpoch) return cache.trustedCwd;
  std::string cwd = disk.host().CurrentDirectory();
  if (Trusting(cache)) {
    cache.trustedCwd = cwd;
    cache.trustedCwdEpoch = cache.trustEpoch;
  }
  return cwd;
}

// The mapping of a drive letter (XBD_DRIVE_X), null when it has none.
const char* DriveMapping(const BoardDisk& disk, char letter) { return disk.drives().Of(letter); }

// The host directory of a drive letter, or "" when it is not mapped or
// its mapping names no directory. The real path of a mapping is
// remembered, since every name on the drive needs it.
std::string DriveRoot(BoardDisk& disk, char letter) {
  const char* value = DriveMapping(disk, letter);
  if (value == nullptr) return "";
  auto& known = CacheOf(disk).driveRoots;
  auto it = known.find(value);
  if (it == known.end()) it = known.emplace(value, disk.host().RealPath(value)).first;
  return it->second;
}

// What a host directory holds, by upper-case spelling, read once and kept
// while the directory stays as it was: a conversion resolves thousands of
// names in the same few directories. The library keeps a listing up to
// date itself when it creates, renames or deletes a file there (see
// NoteCreated), so that a directory of a thousand files is not read again
// for every file it converts; a change of the directory's times or inode
// number by anything else shows, and the directory is read again. While
// trusted (TrustedDirectories), a listing that was looked at once in the
// span is not looked at again.
using Listing = DirectoryListing;

// While trusted, the answers themselves are kept as well, until the
// library changes a directory: a conversion step resolves the same few
// names over and over (its file, the kept file, CONVERT.LOG).
void ForgetAnswers(DosNameCache& cache) { cache.answers.clear(); }

void Stamp(Listing& listing, const Entry& entry) {
  listing.modified = entry.modified;
  listing.changed = entry.changed;
  listing.inode = entry.inode;
  listing.device = entry.device;
}

bool SameStamp(const Listing& listing, const Entry& entry) {
  return listing.inode == entry.inode && listing.device == entry.device &&
         listing.modified == entry.modified && listing.changed == entry.changed;
}

// The listing of a directory, or nullptr when it is no directory or cannot
// be read; *isDirectory (when asked) tells which.
const Listing* ListingOf(BoardDisk& disk, const std::string& directory, bool* isDirectory = nullptr) {
  DosNameCache& cache = CacheOf(disk);
  auto& listings = cache.listings;
  auto it = listings.find(directory);
  if (Trusting(cache) && it != listings.end() && it->second.trustedIn == cache.trustEpoch) {
    if (isDirectory != nullptr) *isDirectory = true;
    return &it->second;
  }
  const Entry entry = disk.host().Look(directory);
  bool directoryThere = entry.kind == EntryKind::Directory;
  if (isDirectory != nullptr) *isDirectory = directoryThere;
  if (!directoryThere) return nullptr;
  const std::uint64_t trustedIn = Trusting(cache) ? cache.trustEpoch : 0;
  if (it != listings.end() && SameStamp(it->second, entry)) {
    it->second.trustedIn = trustedIn;
    return &it->second;
  }
  std::vector<std::string> names;
  if (disk.host().List(directory, &names) != 0) return nullptr;
  Listing listing;
  Stamp(listing, entry);
  listing.trustedIn = trustedIn;
  for (std::string& name : names) listing.byUpperName[DosUpper(name)].push_back(std::move(name));
  for (auto& [upper, spellings] : listing.byUpperName) std::sort(spellings.begin(), spellings.end());
  return &(listings[directory] = std::move(listing));
}

// The directory that holds a host path, and the name in it.
void SplitHostPath(const std::string& hostPath, std::string* directory, std::string* name) {
  std::size_t slash = hostPath.find_last_of('/');
  *directory = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
  *name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

// Takes the directory's times after a change that the listing has been
// told of, so that the change does not read as one by something else.
// While trusted, the times are left as they were: the span needs no look
// at them, and once it is over they no longer match, so the directory is
// read again.
void Restamp(BoardDisk& disk, const std::string& directory) {
  DosNameCache& cache = CacheOf(disk);
  if (Trusting(cache)) return;
  auto& listings = cache.listings;
  auto it = listings.find(directory);
  if (it == listings.end()) return;
  const Entry entry = disk.host().Look(directory);
  if (entry.kind == EntryKind::Directory)
    Stamp(it->second, entry);
  else
    listings.erase(it);
}

void AddName(DosNameCache& cache, const std::string& directory, const std::string& name) {
  ForgetAnswers(cache);
  auto& listings = cache.listings;
  auto it = listings.find(directory);
  if (it == listings.end()) return;
  std::vector<std::string>& names = it->second.byUpperName[DosUpper(name)];
  auto at = std::lower_bound(names.begin(), names.end(), name);
  if (at == names.end() || *at != name) names.insert(at, name);
}

void RemoveName(DosNameCache& cache, const std::string& directory, const std::string& name) {
  ForgetAnswers(cache);
  auto& listings = cache.listings;
  auto it = listings.find(directory);
  if (it == listings.end()) return;
  auto& byUpperName = it->second.byUpperName;
  auto names = byUpperName.find(DosUpper(name));
  if (names == byUpperName.end()) return;
  auto at = std::lower_bound(names->second.begin(), names->second.end(), name);
  if (at != names->second.end() && *at == name) names->second.erase(at);
  if (names->second.empty()) byUpperName.erase(names);
}

// The components of `inner` below `root`, when inner lies inside root.
bool ComponentsBelow(const std::string& root, const std::string& inner,
                     std::vector<std::string>* components) {
  if (root.empty()) return false;
  if (inner == root) return true;
  std::string prefix = root == "/" ? root : root + "/";
  if (inner.compare(0, prefix.size(), prefix) != 0) return false;
  std::string rest = inner.substr(prefix.size());
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) components->push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

std::string Join(const std::string& root, const std::vector<std::string>& parts) {
  std::string path = root;
  for (const std::string& p : parts) {
    if (path.empty() || path.back() != '/') path += '/';
    path += p;
  }
  return path;
}

// The entry of a listing whose name equals `name` without regard to case:
// the exact spelling when there is one, else the first in byte order.
bool FindEntry(const Listing* listing, const std::string& name, std::string* found) {
  if (listing == nullptr) return false;
  auto it = listing->byUpperName.find(DosUpper(name));
  if (it == listing->byUpperName.end()) return false;
  const std::vector<std::string>& names = it->second;
  *found = std::find(names.begin(), names.end(), name) != names.end() ? name : names.front();
  return true;
}

}  // namespace

std::string DosUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string CutTo83(std::string_view component) {
  if (component == "." || component == "..") return std::string(component);
  std::size_t dot = component.find('.');
  std::string_view base = component.substr(0, dot);
  std::string out(base.substr(0, 8));
  if (dot != std::string_view::npos) {
    std::string_view ext = component.substr(dot + 1);
    ext = ext.substr(0, ext.find('.'));
    out += '.';
    out += ext.substr(0, 3);
  }
  return out;
}

void SplitDosName(std::string_view dosName, std::string* directory, std::string* last) {
  std::size_t cut = 0;
  for (std::size_t i = 0; i < dosName.size(); ++i)
    if (IsSeparator(dosName[i]) || (i == 1 && dosName[i] == ':')) cut = i + 1;
  *directory = std::string(dosName.substr(0, cut));
  *last = std::string(dosName.substr(cut));
}

namespace {

// A DOS name taken apart: its drive, whether it starts at the drive's
// root, and the components after that.
struct DosNameParts {
  bool hasDrive = false;
  bool fromRoot = false;
  std::vector<std::string> parts;  // the components after the drive, empty ones too
};

DosNameParts TakeApart(std::string_view name) {
  DosNameParts taken;
  taken.hasDrive = name.size() >= 2 && name[1] == ':' &&
                   ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  std::string_view rest = taken.hasDrive ? name.substr(2) : name;
  taken.fromRoot = !rest.empty() && IsSeparator(rest.front());
  std::size_t start = taken.fromRoot ? 1 : 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    taken.parts.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return taken;
}

// Where the walk through a name's components stands: a host directory
// and the components below it, kept apart so that ".." stops at it.
struct WalkPosition {
  std::string root;
  std::vector<std::string> stack;  // components below root
};

// The directory a name starts in. False when its drive is not mapped.
bool StartOf(BoardDisk& disk, const std::string& mainDirectory, std::string_view dosName,
             std::string_view name, const DosNameParts& parts, WalkPosition* at) {
  if (parts.hasDrive || parts.fromRoot) {
    const char letter = parts.hasDrive ? name[0] : 'C';
    at->root = DriveRoot(disk, letter);
    if (at->root.empty()) {
      // The screens say only that the file is not there.
      if (DriveMapping(disk, letter) == nullptr) NoteUnmappedDrive(disk, letter, dosName);
      return false;
    }
    // "X:name" starts in the main directory when it lies on drive X.
    if (!parts.fromRoot && !ComponentsBelow(at->root, mainDirectory, &at->stack)) at->stack.clear();
  } else {
    at->root = DriveRoot(disk, 'C');
    if (at->root.empty() || !ComponentsBelow(at->root, mainDirectory, &at->stack)) {
      at->root = mainDirectory;
      at->stack.clear();
    }
  }
  return true;
}

// Walks the components logically from `at`; ".." stops at the root. Adds
// each component as DOS uses it to *used and tells in *result what the
// last one is. False when a component on the way is not there or is no
// directory.
bool Walk(BoardDisk& disk, const std::vector<std::string>& parts, WalkPosition* at, std::string* used,
          HostPath* result) {
  // The listing of Join(at->root, at->stack), once the step into it has read it.
  const Listing* listing = nullptr;
  bool listed = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    bool lastPart = i + 1 == parts.size();
    if (i) *used += '\\';
    if (part.empty()) {
      if (lastPart) break;  // a trailing separator names the directory
      return false;
    }
    std::string cut = CutTo83(part);
    *used += cut;
    if (cut == ".") continue;
    if (cut == "..") {
      if (!at->stack.empty()) at->stack.pop_back();
      listed = false;
      continue;
    }
    std::string directory = Join(at->root, at->stack);
    if (!listed) listing = ListingOf(disk, directory);
    listed = false;
    if (lastPart && listing != nullptr) {
      result->directoryKnown = true;
      result->directoryDevice = listing->device;
      result->directoryInode = listing->inode;
    }
    std::string found;
    if (FindEntry(listing, cut, &found)) {
      if (!lastPart) {
        // A file on the way is no directory; the same look at it gives
        // the listing for the next step.
        bool isDirectory = false;
        listing = ListingOf(disk, Join(directory, {found}), &isDirectory);
        if (!isDirectory) return false;
        listed = true;
      }
      at->stack.push_back(found);
      if (lastPart) result->exists = true;
    } else if (lastPart) {
      at->stack.push_back(DosUpper(cut));
    } else {
      return false;
    }
  }
  return true;
}

// ResolveDosPath itself, without the answers kept while trusted.
HostPath Resolve(BoardDisk& disk, const std::string& mainDirectory, std::string_view dosName) {
  HostPath result;
  std::string_view name = dosName.substr(0, std::min(dosName.size(), kMaxDosName));
  const DosNameParts parts = TakeApart(name);
  WalkPosition at;
  if (!StartOf(disk, mainDirectory, dosName, name, parts, &at)) {
    result.code = code::kPathNotFound;
    return result;
  }
  std::string used = parts.hasDrive ? std::string(name.substr(0, 2)) : "";
  if (parts.fromRoot) used += '\\';
  if (!Walk(disk, parts.parts, &at, &used, &result)) {
    result.code = code::kPathNotFound;
    return result;
  }
  const std::vector<std::string>& components = parts.parts;
  if (components.empty() || components.back().empty() || components.back() == "." ||
      components.back() == "..")
    result.exists = true;  // the name is a directory itself
  result.path = Join(at.root, at.stack);
  result.dosName = used;
  return result;
}

}  // namespace

HostPath ResolveDosPath(BoardDisk& disk, std::string_view dosName) {
  DosNameCache& cache = CacheOf(disk);
  if (!Trusting(cache)) return Resolve(disk, CurrentDirectory(disk), dosName);
  if (cache.answersEpoch != cache.trustEpoch) {
    cache.answers.clear();
    cache.answersEpoch = cache.trustEpoch;
  }
  std::string key(dosName);
  if (auto it = cache.answers.find(key); it != cache.answers.end()) return it->second;
  HostPath result = Resolve(disk, CurrentDirectory(disk), dosName);
  cache.answers.emplace(std::move(key), result);
  return result;
}

// The answers kept while trusted hold for the current directory only.
HostPath ResolveDosPathFrom(BoardDisk& disk, const std::string& mainDirectory, std::string_view dosName) {
  return Resolve(disk, mainDirectory, dosName);
}

void NoteCreated(BoardDisk& disk, const std::string& hostPath) {
  std::string directory, name;
  SplitHostPath(hostPath, &directory, &name);
  AddName(CacheOf(disk), directory, name);
  Restamp(disk, directory);
}

void NoteRemoved(BoardDisk& disk, const std::string& hostPath) {
  std::string directory, name;
  SplitHostPath(hostPath, &directory, &name);
  RemoveName(CacheOf(disk), directory, name);
  Restamp(disk, directory);
}

void NoteRenamed(BoardDisk& disk, const std::string& fromHostPath, const std::string& toHostPath) {
  std::string fromDirectory, fromName, toDirectory, toName;
  SplitHostPath(fromHostPath, &fromDirectory, &fromName);
  SplitHostPath(toHostPath, &toDirectory, &toName);
  RemoveName(CacheOf(disk), fromDirectory, fromName);
  AddName(CacheOf(disk), toDirectory, toName);
  Restamp(disk, fromDirectory);
  if (toDirectory != fromDirectory) Restamp(disk, toDirectory);
}

TrustedDirectories::TrustedDirectories(BoardDisk& disk) : disk_(disk) {
  DosNameCache& cache = CacheOf(disk_);
  if (cache.trustDepth++ == 0) ++cache.trustEpoch;
}

TrustedDirectories::~TrustedDirectories() { --CacheOf(disk_).trustDepth; }

std::vector<std::string> ListDosDirectory(BoardDisk& disk, std::string_view dosDirectory, int* code) {
  std::vector<std::string> names;
  std::string directory(dosDirectory);
  if (!directory.empty() && !IsSeparator(directory.back()) && directory.back() != ':') directory += '\\';
  HostPath host = ResolveDosPath(disk, directory.empty() ? std::string(".") : directory);
  std::vector<std::string> entries;
  if (host.code != 0 || disk.host().Look(host.path).kind != EntryKind::Directory ||
      disk.host().List(host.path, &entries) != 0) {
    *code = code::kPathNotFound;
    return names;
  }
  *code = 0;
  std::string prefix = host.path;
  prefix += '/';
  for (std::string& candidate : entries)
    if (disk.host().Look(prefix + candidate).kind == EntryKind::Regular)
      names.push_back(std::move(candidate));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace xbd
