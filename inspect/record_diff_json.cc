/*
 * Writes a finished RecordComparison as one line of JSON. The comparison holds its pairs as
 * indices into its lists of old and new values; these are looked up here, and the values' bytes
 * are read again from the records of the RecordPair. So the pair must be the one that was
 * compared, with its records still in memory.
 */
#include "inspect/record_diff_json.h"

#include "inspect/records_json.h"

namespace xbd::inspect {
namespace {

void AppendNew(const ShownValue& value, const std::uint8_t* record, std::string& out) {
  out += ", \"offset\": ";
  out += std::to_string(value.offset);
  out += ", \"new\": ";
  out += ValueJson(value, record);
}

void AppendOld(const ShownValue& value, const std::uint8_t* record, std::string& out) {
  out += ", \"old_offset\": ";
  out += std::to_string(value.offset);
  out += ", \"old\": ";
  out += ValueJson(value, record);
}

}  // namespace

std::string RecordDiffJson(const RecordComparison& comparison, const RecordPair& pair, std::uint64_t number) {
  std::string out = "{\"record\": ";
  out += std::to_string(number);
  if (comparison.onlyIn) {
    out += ", \"only_in\": ";
    out += JsonString(comparison.onlyIn);
  }
  out += ", \"values\": [";
  bool first = true;
  for (const PairedValue& paired : comparison.values) {
    if (!first) out += ", ";
    first = false;
    // An index of -1 means that side has no value; testing it first keeps it from being cast to a
    // huge index.
    const ShownValue* now =
        paired.now >= 0 ? &comparison.newValues[static_cast<std::size_t>(paired.now)] : nullptr;
    const ShownValue* old =
        paired.old >= 0 ? &comparison.oldValues[static_cast<std::size_t>(paired.old)] : nullptr;
    out += "{\"mark\": ";
    out += JsonString(std::string(1, paired.mark));
    out += ", \"path\": ";
    // A '-' value has no new side, so its path comes from the old one.
    out += JsonString(now ? now->path : old->path);
    if (now) AppendNew(*now, pair.newRecord, out);
    if (old) AppendOld(*old, pair.oldRecord, out);
    // Every '<' element carries its sources here, while the text form lists them once, after the
    // field's last element.
    if (paired.mark == '<') {
      out += ", \"from\": [";
      for (std::size_t k = 0; k < paired.from.size(); ++k) {
        const ShownValue& from = comparison.oldValues[static_cast<std::size_t>(paired.from[k])];
        out += k ? ", {\"path\": " : "{\"path\": ";
        out += JsonString(from.path);
        AppendOld(from, pair.oldRecord, out);
        out += "}";
      }
      out += "]";
    }
    out += "}";
  }
  out += "]}";
  return out;
}

}  // namespace xbd::inspect
