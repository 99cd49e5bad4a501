#include "convert/run_registry.h"

#include <cstdint>

#include "records/dos_path.h"

namespace xbd::convert {
namespace {

// The host file that a DOS name stands for, spelled so that every DOS name
// of one file gives the same key: the identity (device and inode) of its
// directory and the upper-case spelling of its name. Empty when the name
// does not resolve.
std::string HostKey(BoardDisk& disk, const std::string& dosName) {
  HostPath host = ResolveDosPath(disk, dosName);
  if (host.code != 0 || host.path.empty()) return "";
  std::size_t slash = host.path.rfind('/');
  std::string name = slash == std::string::npos ? host.path : host.path.substr(slash + 1);
  std::uint64_t device = host.directoryDevice;
  std::uint64_t inode = host.directoryInode;
  // A name that ends in the directory itself ("MSG\.") was not looked up
  // in the directory that holds it.
  if (!host.directoryKnown) {
    const std::string directory = slash == std::string::npos ? "."
                                  : slash == 0                ? "/"
                                                              : host.path.substr(0, slash);
    const Entry entry = disk.host().Look(directory);
    if (entry.kind == EntryKind::Missing) return "";
    device = entry.device;
    inode = entry.inode;
  }
  return std::to_string(device) + ":" + std::to_string(inode) + "/" + DosUpper(name);
}

void Note(BoardDisk& disk, std::map<std::string, std::string>& files, const std::string& dosName) {
  std::string key = HostKey(disk, dosName);
  if (!key.empty()) files.emplace(key, dosName);
}

bool Holds(BoardDisk& disk, const std::map<std::string, std::string>& files,
           const std::string& dosName) {
  std::string key = HostKey(disk, dosName);
  return !key.empty() && files.count(key) != 0;
}

}  // namespace

std::string HostFileKey(BoardDisk& disk, const std::string& dosName) {
  std::string key = HostKey(disk, dosName);
  if (key.empty()) {
    key = '?';
    key += DosUpper(dosName);
  }
  return key;
}

void RunRegistry::NoteProduced(const std::string& dosName) { Note(*disk_, produced_, dosName); }
bool RunRegistry::ProducedThisRun(const std::string& dosName) const {
  return Holds(*disk_, produced_, dosName);
}

void RunRegistry::NoteConverted(const std::string& dosName) { Note(*disk_, converted_, dosName); }
bool RunRegistry::ConvertedThisRun(const std::string& dosName) const {
  return Holds(*disk_, converted_, dosName);
}

void RunRegistry::NoteTried(const std::string& dosName) { tried_.insert(HostFileKey(*disk_, dosName)); }
bool RunRegistry::TriedThisRun(const std::string& dosName) const {
  return tried_.count(HostFileKey(*disk_, dosName)) != 0;
}

std::vector<std::string> RunRegistry::ConvertedNames() const {
  std::vector<std::string> names;
  for (const auto& [key, dosName] : converted_) names.push_back(dosName);
  return names;
}

}  // namespace xbd::convert
