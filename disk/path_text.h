// Host paths as text: the in-memory and the overlay disks keep their
// entries by absolute path, and walk "." and ".." in the text themselves.
#pragma once

#include <string>

namespace xbd {

// An absolute path with "." and ".." walked and no repeated or trailing
// "/"; "/" for the root.
std::string NormalPath(const std::string& absolute);
// The directory that holds an absolute path ("/" for the root itself).
std::string ParentPath(const std::string& absolute);
// The last component of an absolute path.
std::string LastComponent(const std::string& absolute);
// A directory's path and a name in it.
std::string ChildPath(const std::string& directory, const std::string& name);

}  // namespace xbd
