#include "records/dos_wildcard.h"

#include <cstring>

#include "records/dos_path.h"

namespace xbd {
namespace {

constexpr std::size_t kBaseWidth = 8;
constexpr std::size_t kExtensionWidth = 3;

struct DosParts {
  std::string base;       // always kBaseWidth characters, blank padded
  std::string extension;  // always kExtensionWidth characters
};

// One part of a pattern or name in its fixed width: "*" turns into "?" up
// to the end, blanks pad, characters past the width are dropped (DOS cuts
// a longer part too).
std::string FixedWidth(std::string_view part, std::size_t width) {
  std::string out;
  for (char c : part) {
    if (out.size() == width) break;
    if (c == '*') {
      out.append(width - out.size(), '?');
      break;
    }
    out += c;
  }
  out.resize(width, ' ');
  return DosUpper(out);
}

DosParts SplitPattern(std::string_view pattern) {
  std::size_t dot = pattern.find('.');
  std::string_view base = pattern.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : pattern.substr(dot + 1);
  return {FixedWidth(base, kBaseWidth), FixedWidth(extension, kExtensionWidth)};
}

bool IsDosNameCharacter(char c) {
  auto u = static_cast<unsigned char>(c);
  return u > ' ' && std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

// A host name that DOS can see: a base of 1 to 8 and an extension of 0 to
// 3 valid characters, at most one dot.
bool IsValidDosName(std::string_view name) {
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > kBaseWidth || extension.size() > kExtensionWidth) return false;
  for (char c : base)
    if (!IsDosNameCharacter(c)) return false;
  for (char c : extension)
    if (!IsDosNameCharacter(c)) return false;
  return true;
}

bool PartMatches(const std::string& pattern, const std::string& name) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

std::string RenamedPart(const std::string& pattern, const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i] == '?' ? name[i] : pattern[i];
    if (c != ' ') out += c;  // a blank is padding, never part of a name
  }
  return out;
}

}  // namespace

bool MatchesDosWildcard(std::string_view pattern, std::string_view name) {
  if (!IsValidDosName(name)) return false;
  DosParts p = SplitPattern(pattern);
  DosParts n = SplitPattern(name);
  return PartMatches(p.base, n.base) && PartMatches(p.extension, n.extension);
}

std::string DosRenameTarget(std::string_view pattern, std::string_view name) {
  DosParts p = SplitPattern(pattern);
  DosParts n = SplitPattern(name);
  std::string base = RenamedPart(p.base, n.base);
  std::string extension = RenamedPart(p.extension, n.extension);
  return extension.empty() ? base : base + "." + extension;
}

std::vector<std::string> FindDosMatches(BoardDisk& disk, std::string_view dosPattern, int* code) {
  std::string directory;
  std::string pattern;
  SplitDosName(dosPattern, &directory, &pattern);
  std::vector<std::string> matches;
  for (const std::string& name : ListDosDirectory(disk, directory, code))
    if (MatchesDosWildcard(pattern, name)) matches.push_back(directory + name);
  return matches;
}

}  // namespace xbd
