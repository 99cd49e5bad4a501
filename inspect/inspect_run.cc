/*
 * Turns a parsed request into output by way of one of two paths, a single file or a comparison.
 * Both first read their files and settle the layouts, then cut the requested range to the records
 * present, and only then write, so a refused request leaves `out` empty. The range is half-open
 * and is worked out in one place for both paths. Nothing is kept between calls.
 */
#include "inspect/inspect_run.h"

#include <algorithm>

#include "inspect/inspected_file.h"
#include "inspect/joined.h"
#include "inspect/record_diff.h"
#include "inspect/record_text.h"
#include "inspect/records_json.h"
#include "layouts/layout_catalog.h"

namespace xbd::inspect {
namespace {

// The records to show of `count`: from request.first to request.last cut
// to the last record; false when an asked-for first record is not there.
bool RecordsToShow(const Request& request, std::uint64_t count, std::uint64_t* first, std::uint64_t* end) {
  *first = request.first;
  *end = request.last ? std::min(*request.last + 1, count) : count;
  // A request without a last record accepts an empty file and shows nothing. Of two records, 1-5
  // gives first 1 and end 2, while 5-9 is refused.
  return !request.last || request.first < count;
}

// Zero is handled first because count - 1 would wrap.
std::string NoSuchRecord(const std::string& what, std::uint64_t count, std::uint64_t asked) {
  const std::string holds = count == 0   ? std::string("it holds no records")
                            : count == 1 ? std::string("record 0 only")
                                         : Joined({"records 0 to ", std::to_string(count - 1)});
  return Joined({"xbd-inspect: ", what, ": there is no record ", std::to_string(asked), " (", holds, ")\n"});
}

std::string LeftOver(const InspectedFile& file) {
  if (file.leftOver() == 0) return "";
  return Joined({file.path, ": ", std::to_string(file.leftOver()), file.leftOver() == 1 ? " byte" : " bytes",
                 " left over after the last whole record\n"});
}

int ShowOne(Disk& disk, const Request& request, std::ostream& out, std::ostream& err) {
  InspectedFile file;
  if (Trouble trouble = ReadInspectedFile(disk, request.files[0], request.layoutNames[0], &file); trouble.status) {
    err << trouble.message << "\n";
    return trouble.status;
  }
  std::uint64_t first = 0, end = 0;
  if (!RecordsToShow(request, file.records(), &first, &end)) {
    err << NoSuchRecord(file.path, file.records(), request.first);
    return 1;
  }
  if (request.json) {
    // The separator goes before each record, so no comma trails; an empty file gives "[]".
    out << "[";
    for (std::uint64_t n = first; n < end; ++n)
      out << (n == first ? "\n" : ",\n") << RecordJson(*file.layout, file.record(n), n);
    out << (end > first ? "\n]\n" : "]\n");
    err << LeftOver(file);
    return 0;
  }
  out << file.path << ": " << DescribeFile(file) << "\n";
  for (std::uint64_t n = first; n < end; ++n) out << "\n" << RecordText(*file.layout, file.record(n), n);
  const std::string leftOver = LeftOver(file);
  if (!leftOver.empty()) out << "\n" << leftOver;
  return 0;
}

int ShowDiff(Disk& disk, const Request& request, std::ostream& out, std::ostream& err) {
  InspectedFile files[2];
  // Both files are read before the headings, so trouble with the second leaves no half-written
  // comparison.
  for (int k = 0; k < 2; ++k) {
    if (Trouble trouble = ReadInspectedFile(disk, request.files[k], request.layoutNames[k], &files[k]);
        trouble.status) {
      err << trouble.message << "\n";
      return trouble.status;
    }
  }
  const InspectedFile& old = files[0];
  const InspectedFile& now = files[1];
  // The larger count keeps records that only one file holds; a record is refused only when neither
  // has it.
  const std::uint64_t count = std::max(old.records(), now.records());
  std::uint64_t first = 0, end = 0;
  if (!RecordsToShow(request, count, &first, &end)) {
    err << NoSuchRecord(Joined({old.path, " and ", now.path}), count, request.first);
    return 1;
  }
  out << "OLD " << old.path << ": " << DescribeFile(old) << "\n";
  out << "NEW " << now.path << ": " << DescribeFile(now) << "\n";
  // Layouts are compared by address, and direction matters: new to old also gets the note.
  if (now.layout != old.layout && NotesOf(*now.layout).builtFrom != old.layout)
    out << "(" << now.layout->name << " is not made from " << old.layout->name
        << ": values are paired by their names only)\n";
  for (std::uint64_t n = first; n < end; ++n) {
    // A null pointer marks the side without record n.
    const RecordPair pair{old.layout, n < old.records() ? old.record(n) : nullptr, now.layout,
                          n < now.records() ? now.record(n) : nullptr};
    out << "\n" << RecordDiff(pair, n, request.changedOnly);
  }
  const std::string leftOver = LeftOver(old) + LeftOver(now);
  if (!leftOver.empty()) out << "\n" << leftOver;
  return 0;
}

}  // namespace

// The request must name one file, or two for a comparison, with a layoutNames entry for each,
// since both paths index them directly.
int RunInspect(Disk& disk, const Request& request, std::ostream& out, std::ostream& err) {
  return request.diff ? ShowDiff(disk, request, out, err) : ShowOne(disk, request, out, err);
}

}  // namespace xbd::inspect
