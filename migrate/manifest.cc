/*
 * Writes a Manifest as lines of text, reads such text back, and turns a name in the backup into a
 * host path. ReadManifest splits the text at newlines, compares the first line with the header and
 * hands the others to ReadLine, which adds each entry to the manifest. The end line is checked
 * against the entries gathered so far, so it has to come after them all.
 */
#include "migrate/manifest.h"

#include <charconv>
#include <sstream>

namespace xbd::migrate {
namespace {

constexpr const char* kHeader = "XBD backup 1";

// Splits off the next field of `rest` at a space; false when there is none.
bool NextField(std::string_view* rest, std::string_view* field) {
  // From "root main /srv/dos c" two calls take "root" and "main" and leave "/srv/dos c", so a last
  // field keeps its spaces. A space at the very start means an empty field and is refused.
  const std::size_t space = rest->find(' ');
  if (space == std::string_view::npos || space == 0) return false;
  *field = rest->substr(0, space);
  rest->remove_prefix(space + 1);
  return true;
}

bool ParseCount(std::string_view text, std::int64_t* value) {
  if (text.empty()) return false;
  // from_chars stops at the first character that does not fit: of "40x6" it reads 40, and the
  // comparison with the end refuses it. A number too large for 64 bits sets the error, and "-1"
  // parses but fails the sign check.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() && *value >= 0;
}

// Accepts just the form that Checksum::Hex gives; upper-case digits are refused.
bool IsChecksum(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// One line after the header: false when it has none of the forms.
bool ReadLine(std::string_view line, Manifest* manifest, bool* ended) {
  std::string_view rest = line, kind, field;
  if (!NextField(&rest, &kind)) return false;
  if (kind == "root") {
    if (!NextField(&rest, &field) || rest.empty() || rest[0] != '/') return false;
    manifest->roots.push_back({std::string(field), std::string(rest)});
    return true;
  }
  if (kind == "file") {
    // Filled on the side and added only when the whole line fits, so a bad line leaves no
    // half-read entry.
    CopiedFile file;
    std::string_view size, checksum, bit;
    if (!NextField(&rest, &size) || !ParseCount(size, &file.size) || !NextField(&rest, &checksum) ||
        !IsChecksum(checksum) || !NextField(&rest, &bit) || (bit != "read-only" && bit != "writable") ||
        rest.empty())
      return false;
    file.checksum = std::string(checksum);
    file.readOnly = bit == "read-only";
    file.name = std::string(rest);
    manifest->files.push_back(std::move(file));
    return true;
  }
  if (kind == "created") {
    if (rest.empty()) return false;
    manifest->created.emplace_back(rest);
    return true;
  }
  // For "end 2 files 1 created" the fields are "2", "files" and "1", and "created" remains. Roots
  // are not counted.
  if (kind == "end") {
    std::string_view files, created;
    std::int64_t fileCount = 0, createdCount = 0;
    if (!NextField(&rest, &files) || !ParseCount(files, &fileCount) || !NextField(&rest, &field) ||
        field != "files" || !NextField(&rest, &created) || !ParseCount(created, &createdCount) ||
        rest != "created")
      return false;
    *ended = true;
    // Counts that disagree return false although the end was seen, which ReadManifest reports as
    // Damaged, not as CutShort.
    return fileCount == static_cast<std::int64_t>(manifest->files.size()) &&
           createdCount == static_cast<std::int64_t>(manifest->created.size());
  }
  return false;
}

}  // namespace

std::string ManifestText(const Manifest& manifest) {
  std::ostringstream text;
  text << kHeader << '\n';
  for (const Root& root : manifest.roots) text << "root " << root.folder << ' ' << root.directory << '\n';
  for (const CopiedFile& file : manifest.files)
    text << "file " << file.size << ' ' << file.checksum << ' ' << (file.readOnly ? "read-only" : "writable")
         << ' ' << file.name << '\n';
  for (const std::string& name : manifest.created) text << "created " << name << '\n';
  // The counts come from the same lists as the lines above, and the newline is needed: without it
  // ReadManifest takes the end line for one cut short.
  text << "end " << manifest.files.size() << " files " << manifest.created.size() << " created\n";
  return text.str();
}

ManifestReading ReadManifest(const std::string& text, Manifest* manifest, std::string* why) {
  *manifest = Manifest{};
  std::string_view rest = text;
  bool ended = false;
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t newline = rest.find('\n');
    // The piece without a newline is not judged at all, so even a complete-looking end line counts
    // as cut short.
    if (newline == std::string_view::npos) break;  // a last line cut short
    const std::string_view line = rest.substr(0, newline);
    rest.remove_prefix(newline + 1);
    // Once the end line is read, any further whole line is damage.
    const bool fits = ended ? false : number == 1 ? line == kHeader : ReadLine(line, manifest, &ended);
    if (!fits) {
      *why = "line " + std::to_string(number) + ": \"" + std::string(line) + "\"";
      return ManifestReading::Damaged;
    }
  }
  if (!ended) {
    *why = "it has no end line";
    return ManifestReading::CutShort;
  }
  return ManifestReading::Complete;
}

std::string HostPathOf(const Manifest& manifest, const std::string& name) {
  const std::size_t slash = name.find('/');
  // Refuses a bare folder, "main" or "main/", which names no file.
  if (slash == std::string::npos || slash + 1 == name.size()) return "";
  // Keeps the slash, "/MSG/A.HDR" for "main/MSG/A.HDR", so that the checks below also catch a ".."
  // right after the folder.
  const std::string below = name.substr(slash);
  // A hand-edited name must not reach outside its root.
  if (below.find("/../") != std::string::npos || below.find("/./") != std::string::npos ||
      below.find("//") != std::string::npos ||
      (below.size() >= 3 && below.compare(below.size() - 3, 3, "/..") == 0) ||
      (below.size() >= 2 && below.compare(below.size() - 2, 2, "/.") == 0))
    return "";
  // The folder must match in full, so "mainx/A" does not fit "main". A root of "/" adds nothing
  // before the rest, as "//A" would come out otherwise.
  for (const Root& root : manifest.roots)
    if (name.compare(0, slash, root.folder) == 0 && root.folder.size() == slash)
      return root.directory == "/" ? below : root.directory + below;
  return "";
}

}  // namespace xbd::migrate
