/*
 * Reads a directory tree into a map, writes such a map back, looks up a file in one and compares
 * two of them. Empty directories are not kept, and WriteTree leaves files that the map lacks in
 * place, so an exact restore needs an empty root.
 */
#include "testing/board_tree.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace xbd::testing {

namespace fs = std::filesystem;

BoardTree ReadTree(const std::string& root) {
  BoardTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    tree[fs::relative(entry.path(), root).generic_string()] = ReadFile(entry.path().string());
  }
  return tree;
}

void WriteTree(const std::string& root, const BoardTree& tree) {
  for (const auto& [path, bytes] : tree) {
    fs::path host = fs::path(root) / path;
    MakeDirectory(host.parent_path().string());
    WriteFile(host.string(), bytes);
  }
}

std::string FoldedName(const std::string& path) {
  std::string folded = path;
  std::size_t slash = folded.find_last_of('/');
  for (std::size_t k = slash == std::string::npos ? 0 : slash + 1; k < folded.size(); ++k)
    folded[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(folded[k])));
  return folded;
}

// The exact name wins; failing that, the first match in map order. The pointer refers into `tree`
// and must not outlive it.
const Bytes* FindFolded(const BoardTree& tree, const std::string& path) {
  auto exact = tree.find(path);
  if (exact != tree.end()) return &exact->second;
  const std::string wanted = FoldedName(path);
  for (const auto& [name, bytes] : tree)
    if (FoldedName(name) == wanted) return &bytes;
  return nullptr;
}

std::string TreeDifference(const BoardTree& expected, const BoardTree& actual,
                           bool (*ignore)(const std::string& path)) {
  for (const auto& [path, bytes] : expected) {
    if (ignore && ignore(path)) continue;
    auto found = actual.find(path);
    if (found == actual.end()) return path + " is missing";
    if (found->second == bytes) continue;
    const Bytes& other = found->second;
    // When one file is the start of the other, the offset is the shorter length: 10 bytes against
    // 12 differ at byte 10.
    auto at = std::mismatch(bytes.begin(), bytes.end(), other.begin(), other.end());
    return path + " differs at byte " + std::to_string(at.first - bytes.begin()) + " (" +
           std::to_string(bytes.size()) + " bytes expected, " + std::to_string(other.size()) + " found)";
  }
  for (const auto& [path, bytes] : actual)
    if (!(ignore && ignore(path)) && !expected.count(path)) return path + " is new";
  return "";
}

}  // namespace xbd::testing
