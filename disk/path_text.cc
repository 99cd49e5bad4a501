/*
 * Gives each path one spelling that can serve as a lookup key, and splits and joins such paths,
 * all from the text alone. NormalPath settles the spelling; ParentPath and LastComponent cut at
 * the last slash, and ChildPath joins the halves again.
 */
#include "disk/path_text.h"

#include <vector>

namespace xbd {
namespace {

// Most paths the programs hand over are normal already: they are built
// from the names of listings.
bool AlreadyNormal(const std::string& absolute) {
  if (absolute == "/") return true;
  if (absolute.empty() || absolute.front() != '/' || absolute.back() == '/') return false;
  for (std::size_t i = 0; i < absolute.size(); ++i) {
    if (absolute[i] != '/') continue;
    std::size_t next = i + 1;
    if (next < absolute.size() && absolute[next] == '/') return false;
    // Only a whole component of one or two dots counts: "/a/.b" and "/a/..b" pass, "/a/.." does
    // not.
    if (next < absolute.size() && absolute[next] == '.') {
      std::size_t after = next + 1;
      if (after == absolute.size() || absolute[after] == '/') return false;
      if (absolute[after] == '.' && (after + 1 == absolute.size() || absolute[after + 1] == '/'))
        return false;
    }
  }
  return true;
}

}  // namespace

// Components are stacked and each ".." pops one: "/a/./b/../c/" becomes "/a/c".
std::string NormalPath(const std::string& absolute) {
  if (AlreadyNormal(absolute)) return absolute;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= absolute.size()) {
    std::size_t end = absolute.find('/', start);
    if (end == std::string::npos) end = absolute.size();
    std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      // At the root there is nothing to pop, so "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) {
    out += '/';
    out += part;
  }
  return out.empty() ? std::string("/") : out;
}

std::string ParentPath(const std::string& absolute) {
  std::size_t slash = absolute.find_last_of('/');
  // Cutting at slash 0 would leave an empty string, so "/a" gives "/".
  return slash == 0 || slash == std::string::npos ? std::string("/") : absolute.substr(0, slash);
}

std::string LastComponent(const std::string& absolute) {
  std::size_t slash = absolute.find_last_of('/');
  return slash == std::string::npos ? absolute : absolute.substr(slash + 1);
}

std::string ChildPath(const std::string& directory, const std::string& name) {
  std::string path = directory;
  // The root already ends in a slash: "/" and "a" give "/a".
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace xbd
