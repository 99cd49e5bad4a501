#include "inspect/record_diff.h"

#include <map>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "inspect/field_values.h"
#include "inspect/joined.h"
#include "inspect/record_text.h"
#include "layouts/layout_catalog.h"

namespace xbd::inspect {
namespace {

std::string Marked(char mark, const ShownValue& value) {
  std::string line(1, mark);
  return line + ValueLine(value).substr(1);
}

// The lines of a record's comparison before they are written out: a run
// of elements of one array with the same mark and value becomes one line,
// "UserSpareBlock[1..40]", so that what differs stands out.
struct MarkedValue {
  char mark;  // ' ' for an old value beneath a new one
  ShownValue value;
  std::string label;  // before the path of a value beneath
};

// "3" of "UserByteTableA[3]", or -1 for a path that ends in no element.
long ElementIndex(const std::string& path) {
  if (path.empty() || path.back() != ']') return -1;
  const std::size_t open = path.rfind('[');
  if (open == std::string::npos) return -1;
  return std::stol(path.substr(open + 1, path.size() - open - 2));
}

std::string Written(const std::vector<MarkedValue>& marked) {
  std::string lines;
  for (std::size_t k = 0; k < marked.size();) {
    const MarkedValue& line = marked[k];
    if (line.mark == ' ') {
      lines += ValueLine({Joined({"  ", line.label, line.value.path}), line.value.field, line.value.offset,
                          line.value.text});
      ++k;
      continue;
    }
    std::size_t run = k + 1;
    const long first = ElementIndex(line.value.path);
    while (first >= 0 && run < marked.size() && marked[run].mark == line.mark &&
           marked[run].value.field == line.value.field && marked[run].value.text == line.value.text &&
           ElementIndex(marked[run].value.path) == first + static_cast<long>(run - k))
      ++run;
    ShownValue shown = line.value;
    if (run > k + 1)
      shown.path = Joined({shown.path.substr(0, shown.path.rfind('[')), "[", std::to_string(first), "..",
                           std::to_string(first + static_cast<long>(run - k) - 1), "]"});
    lines += Marked(line.mark, shown);
    k = run;
  }
  return lines;
}

// The sources that the new layout's notes give, when they name fields of
// the old layout: another old layout is paired by field names alone.
std::span<const FieldSource> SourcesFor(const RecordPair& pair) {
  const LayoutNotes& notes = NotesOf(*pair.newLayout);
  if (notes.builtFrom != pair.oldLayout) return {};
  return notes.sources;
}

const FieldSource* SourceOf(std::span<const FieldSource> sources, std::string_view field) {
  for (const FieldSource& source : sources)
    if (field == source.field) return &source;
  return nullptr;
}

std::string OnlyInOne(const char* which, char mark, const Layout& layout, const std::uint8_t* record,
                      std::uint64_t number) {
  std::vector<MarkedValue> marked;
  for (const ShownValue& value : ShowRecord(layout, record)) marked.push_back({mark, value, ""});
  return Joined({"Record ", std::to_string(number), ": only in ", which, "\n", Written(marked)});
}

}  // namespace

std::string RecordDiff(const RecordPair& pair, std::uint64_t number, bool changedOnly) {
  if (!pair.newRecord) return OnlyInOne("OLD", '-', *pair.oldLayout, pair.oldRecord, number);
  if (!pair.oldRecord) return OnlyInOne("NEW", '+', *pair.newLayout, pair.newRecord, number);

  const std::vector<ShownValue> oldValues = ShowRecord(*pair.oldLayout, pair.oldRecord);
  const std::vector<ShownValue> newValues = ShowRecord(*pair.newLayout, pair.newRecord);
  const std::span<const FieldSource> sources = SourcesFor(pair);
  std::map<std::string_view, const ShownValue*> oldByPath;
  std::multimap<std::string_view, const ShownValue*> oldByField;
  for (const ShownValue& value : oldValues) {
    oldByPath[value.path] = &value;
    oldByField.emplace(value.field, &value);
  }
  // An old field is taken by the new field of its name or by one that the
  // notes build from it.
  std::set<std::string_view> newFields, oldFieldsTaken;
  for (const FieldInfo& f : pair.newLayout->fields) {
    newFields.insert(f.name);
    oldFieldsTaken.insert(f.name);
    if (const FieldSource* source = SourceOf(sources, f.name))
      for (const char* from : source->from)
        if (from) oldFieldsTaken.insert(from);
  }

  std::vector<MarkedValue> marked;
  for (std::size_t k = 0; k < newValues.size(); ++k) {
    const ShownValue& value = newValues[k];
    if (const FieldSource* source = SourceOf(sources, value.field)) {
      marked.push_back({'<', value, ""});
      const bool lastOfField = k + 1 == newValues.size() || newValues[k + 1].field != value.field;
      if (!lastOfField) continue;
      for (const char* from : source->from) {
        if (!from) continue;
        const auto [begin, end] = oldByField.equal_range(from);
        for (auto it = begin; it != end; ++it) marked.push_back({' ', *it->second, "from "});
      }
      continue;
    }
    const auto old = oldByPath.find(value.path);
    if (old == oldByPath.end()) {
      marked.push_back({'+', value, ""});
    } else if (old->second->text != value.text) {
      marked.push_back({'~', value, ""});
      marked.push_back({' ', *old->second, "was "});
    } else if (!changedOnly) {
      marked.push_back({'=', value, ""});
    }
  }
  // Old values that no new field takes, and elements of a same-named array
  // that the new one has no room for.
  std::set<std::string_view> newPaths;
  for (const ShownValue& value : newValues) newPaths.insert(value.path);
  for (const ShownValue& old : oldValues)
    if (!oldFieldsTaken.count(old.field) || (newFields.count(old.field) && !newPaths.count(old.path)))
      marked.push_back({'-', old, ""});

  std::string text = Joined({"Record ", std::to_string(number)});
  if (marked.empty()) return text + ": no change\n";
  return Joined({text, "\n", Written(marked)});
}

}  // namespace xbd::inspect
