#include "convert/run_registry.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <set>

#include "records/dos_path.h"

namespace xbd::convert {
namespace {

// By host file key, the DOS name under which the run first reached it.
std::map<std::string, std::string> produced;
std::map<std::string, std::string> converted;
std::set<std::string> tried;  // by HostFileKey: a missing directory counts too

// The host file that a DOS name stands for, spelled so that every DOS name
// of one file gives the same key: the identity (device and inode) of its
// directory and the upper-case spelling of its name. Empty when the name
// does not resolve.
std::string HostKey(const std::string& dosName) {
  HostPath host = ResolveDosPath(dosName);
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
    struct stat st;
    if (::stat(directory.c_str(), &st) != 0) return "";
    device = st.st_dev;
    inode = st.st_ino;
  }
  return std::to_string(device) + ":" + std::to_string(inode) + "/" + DosUpper(name);
}

void Note(std::map<std::string, std::string>& files, const std::string& dosName) {
  std::string key = HostKey(dosName);
  if (!key.empty()) files.emplace(key, dosName);
}

bool Holds(const std::map<std::string, std::string>& files, const std::string& dosName) {
  std::string key = HostKey(dosName);
  return !key.empty() && files.count(key) != 0;
}

}  // namespace

std::string HostFileKey(const std::string& dosName) {
  std::string key = HostKey(dosName);
  if (key.empty()) {
    key = '?';
    key += DosUpper(dosName);
  }
  return key;
}

void NoteProduced(const std::string& dosName) { Note(produced, dosName); }
bool ProducedThisRun(const std::string& dosName) { return Holds(produced, dosName); }

void NoteConverted(const std::string& dosName) { Note(converted, dosName); }
bool ConvertedThisRun(const std::string& dosName) { return Holds(converted, dosName); }

void NoteTried(const std::string& dosName) { tried.insert(HostFileKey(dosName)); }
bool TriedThisRun(const std::string& dosName) { return tried.count(HostFileKey(dosName)) != 0; }

std::vector<std::string> ConvertedNames() {
  std::vector<std::string> names;
  for (const auto& [key, dosName] : converted) names.push_back(dosName);
  return names;
}

void ResetRunRegistry() {
  produced.clear();
  converted.clear();
  tried.clear();
}

}  // namespace xbd::convert
