#include "convert/resolved_name.h"

#include <cstdint>

namespace xbd::convert {
namespace {

// The key of a resolved name; empty when it does not resolve.
std::string HostKey(BoardDisk& disk, const HostPath& host) {
  if (host.code != 0 || host.path.empty()) return "";
  std::size_t slash = host.path.rfind('/');
  std::string name = slash == std::string::npos ? host.path : host.path.substr(slash + 1);
  std::uint64_t device = host.directoryDevice;
  std::uint64_t inode = host.directoryInode;
  // A name that ends in the directory itself ("MSG\.") was not looked up
  // in the directory that holds it.
  if (!host.directoryKnown) {
    const std::string directory = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : host.path.substr(0, slash);
    const Entry entry = disk.host().Look(directory);
    if (entry.kind == EntryKind::Missing) return "";
    device = entry.device;
    inode = entry.inode;
  }
  return std::to_string(device) + ":" + std::to_string(inode) + "/" + DosUpper(name);
}

}  // namespace

ResolvedName ResolveName(BoardDisk& disk, const std::string& dosName) {
  ResolvedName resolved{dosName, ResolveDosPath(disk, dosName), "", false};
  resolved.key = HostKey(disk, resolved.host);
  resolved.reachesHostFile = !resolved.key.empty();
  if (!resolved.reachesHostFile) {
    resolved.key = '?';
    resolved.key += DosUpper(dosName);
  }
  return resolved;
}

}  // namespace xbd::convert
