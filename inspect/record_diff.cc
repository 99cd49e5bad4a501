#include "inspect/record_diff.h"

#include <map>
#include <set>
#include <span>
#include <string_view>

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
      ShownValue beneath = line.value;
      beneath.path = Joined({"  ", line.label, line.value.path});
      lines += ValueLine(beneath);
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

bool AllZero(const std::uint8_t* record, const ShownValue& value) {
  for (std::size_t k = 0; k < value.width; ++k)
    if (record[value.offset + k] != 0) return false;
  return true;
}

// A value that no old field gives: left out by --changed-only when its
// bytes are all zero.
void AddNew(RecordComparison& comparison, const std::uint8_t* record, int index, bool changedOnly) {
  if (changedOnly && AllZero(record, comparison.newValues[static_cast<std::size_t>(index)])) {
    ++comparison.zerosLeftOut;
    return;
  }
  comparison.values.push_back({'+', index, -1, {}});
}

RecordComparison OnlyInOne(const RecordPair& pair, bool changedOnly) {
  RecordComparison comparison;
  if (!pair.newRecord) {
    comparison.onlyIn = "OLD";
    comparison.oldValues = ShowRecord(*pair.oldLayout, pair.oldRecord);
    for (std::size_t k = 0; k < comparison.oldValues.size(); ++k)
      comparison.values.push_back({'-', -1, static_cast<int>(k), {}});
    return comparison;
  }
  comparison.onlyIn = "NEW";
  comparison.newValues = ShowRecord(*pair.newLayout, pair.newRecord);
  for (std::size_t k = 0; k < comparison.newValues.size(); ++k)
    AddNew(comparison, pair.newRecord, static_cast<int>(k), changedOnly);
  return comparison;
}

std::string Count(std::uint64_t count, const char* one, const char* many) {
  return Joined({std::to_string(count), " ", count == 1 ? one : many});
}

}  // namespace

RecordComparison CompareRecords(const RecordPair& pair, bool changedOnly) {
  if (!pair.newRecord || !pair.oldRecord) return OnlyInOne(pair, changedOnly);

  RecordComparison comparison;
  comparison.oldValues = ShowRecord(*pair.oldLayout, pair.oldRecord);
  comparison.newValues = ShowRecord(*pair.newLayout, pair.newRecord);
  const std::vector<ShownValue>& oldValues = comparison.oldValues;
  const std::vector<ShownValue>& newValues = comparison.newValues;
  const std::span<const FieldSource> sources = SourcesFor(pair);
  std::map<std::string_view, int> oldByPath;
  std::multimap<std::string_view, int> oldByField;
  for (std::size_t k = 0; k < oldValues.size(); ++k) {
    oldByPath[oldValues[k].path] = static_cast<int>(k);
    oldByField.emplace(oldValues[k].field, static_cast<int>(k));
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

  for (std::size_t k = 0; k < newValues.size(); ++k) {
    const ShownValue& value = newValues[k];
    const int now = static_cast<int>(k);
    if (const FieldSource* source = SourceOf(sources, value.field)) {
      PairedValue built{'<', now, -1, {}};
      for (const char* from : source->from) {
        if (!from) continue;
        const auto [begin, end] = oldByField.equal_range(from);
        for (auto it = begin; it != end; ++it) built.from.push_back(it->second);
      }
      comparison.values.push_back(std::move(built));
      continue;
    }
    const auto old = oldByPath.find(value.path);
    if (old == oldByPath.end()) {
      AddNew(comparison, pair.newRecord, now, changedOnly);
    } else if (oldValues[static_cast<std::size_t>(old->second)].text != value.text) {
      comparison.values.push_back({'~', now, old->second, {}});
    } else if (!changedOnly) {
      comparison.values.push_back({'=', now, old->second, {}});
    } else {
      ++comparison.sameLeftOut;
    }
  }
  // Old values that no new field takes, and elements of a same-named array
  // that the new one has no room for.
  std::set<std::string_view> newPaths;
  for (const ShownValue& value : newValues) newPaths.insert(value.path);
  for (std::size_t k = 0; k < oldValues.size(); ++k) {
    const ShownValue& old = oldValues[k];
    if (!oldFieldsTaken.count(old.field) || (newFields.count(old.field) && !newPaths.count(old.path)))
      comparison.values.push_back({'-', -1, static_cast<int>(k), {}});
  }
  return comparison;
}

std::string RecordDiff(const RecordComparison& comparison, std::uint64_t number) {
  const auto& oldValues = comparison.oldValues;
  const auto& newValues = comparison.newValues;
  std::vector<MarkedValue> marked;
  for (const PairedValue& paired : comparison.values) {
    const auto now = static_cast<std::size_t>(paired.now);
    const auto old = static_cast<std::size_t>(paired.old);
    switch (paired.mark) {
      case '-':
        marked.push_back({'-', oldValues[old], ""});
        break;
      case '~':
        marked.push_back({'~', newValues[now], ""});
        marked.push_back({' ', oldValues[old], "was "});
        break;
      case '<': {
        marked.push_back({'<', newValues[now], ""});
        // The old fields follow the last element of the new field.
        const bool lastOfField =
            now + 1 == newValues.size() || newValues[now + 1].field != newValues[now].field;
        if (lastOfField)
          for (int from : paired.from)
            marked.push_back({' ', oldValues[static_cast<std::size_t>(from)], "from "});
        break;
      }
      default:
        marked.push_back({paired.mark, newValues[now], ""});
        break;
    }
  }
  const std::string heading = Joined({"Record ", std::to_string(number)});
  if (comparison.onlyIn) return Joined({heading, ": only in ", comparison.onlyIn, "\n", Written(marked)});
  if (!marked.empty()) return Joined({heading, "\n", Written(marked)});
  if (comparison.zerosLeftOut) return heading + ": no change (new values of zero bytes left out)\n";
  return heading + ": no change\n";
}

std::string LeftOutLine(std::uint64_t sameLeftOut, std::uint64_t zerosLeftOut) {
  return Joined({"--changed-only left out ", Count(sameLeftOut, "unchanged value", "unchanged values"),
                 " and ", Count(zerosLeftOut, "new value", "new values"),
                 " of zero bytes that no old field gives\n"});
}

}  // namespace xbd::inspect
