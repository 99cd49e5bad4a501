/*
 * Opens the one or two files a request names, works out which of their records it covers, then
 * reads, formats and writes these one at a time, so that memory holds a single record of each file
 * however large the files are. Text output starts with a description of each file and ends with
 * the notes on leftover bytes; JSON output is one array, with the notes on the error stream. The
 * first trouble ends the run with a status of 1 or 2, after whatever was already written. Record
 * ranges are half-open: first is shown, end is not.
 */
#include "inspect/inspect_run.h"

#include <algorithm>
#include <vector>

#include "inspect/inspected_file.h"
#include "inspect/joined.h"
#include "inspect/message_text.h"
#include "inspect/record_diff.h"
#include "inspect/record_diff_json.h"
#include "inspect/record_text.h"
#include "inspect/records_json.h"
#include "layouts/layout_catalog.h"

namespace xbd::inspect {
namespace {

// The records to show of `count`: from request.first to request.last cut
// to the last record; false when an asked-for first record is not there.
bool RecordsToShow(const Request& request, std::uint64_t count, std::uint64_t* first, std::uint64_t* end) {
  *first = request.first;
  *end = request.last && *request.last < count ? *request.last + 1 : count;
  // Only a request with a last record can be refused: without one, an empty file gives an empty
  // range and still counts as shown. The + 1 above cannot overflow, since it is reached only when
  // last is below count.
  return !request.last || request.first < count;
}

// The part in brackets depends on count: "it holds no records" for 0, "record 0 only" for 1,
// "records 0 to 1" for 2. Taking 0 apart first also keeps count - 1 from wrapping around.
std::string NoSuchRecord(const std::string& what, const char* unit, std::uint64_t count,
                         std::uint64_t asked) {
  const std::string units = Joined({unit, "s"});
  const std::string holds = count == 0   ? Joined({"it holds no ", units})
                            : count == 1 ? Joined({unit, " 0 only"})
                                         : Joined({units, " 0 to ", std::to_string(count - 1)});
  return Joined(
      {"xbd-inspect: ", what, ": there is no ", unit, " ", std::to_string(asked), " (", holds, ")\n"});
}

std::string LeftOver(const InspectedFile& file) {
  if (file.leftOver() == 0) return "";
  return Joined({file.path(), ": ", std::to_string(file.leftOver()),
                 file.leftOver() == 1 ? " byte" : " bytes", " left over after the last whole ", file.unit(),
                 "\n"});
}

// A message text has no layout, so it must be told apart before the layout is dereferenced.
std::string Shown(const InspectedFile& file, const std::vector<std::uint8_t>& bytes, std::uint64_t n,
                  bool json) {
  if (file.messageText()) return json ? BlockJson(bytes.data(), n) : BlockText(bytes.data(), n);
  return json ? RecordJson(*file.layout(), bytes.data(), n) : RecordText(*file.layout(), bytes.data(), n);
}

// Reads record `n` of the file, or says that it cannot, after what is shown so far.
bool ReadOrSay(InspectedFile& file, std::uint64_t n, std::vector<std::uint8_t>* bytes, std::ostream& out,
               std::ostream& err) {
  if (file.Read(n, bytes)) return true;
  // Pushes out the records already shown, so that the message lands after them where both streams
  // go to one place.
  out.flush();
  err << CannotBeRead(file) << "\n";
  return false;
}

int ShowOne(BoardDisk& disk, const Request& request, std::ostream& out, std::ostream& err) {
  InspectedFile file(disk);
  if (Trouble trouble = file.Open(request.files[0], request.layoutNames[0]); trouble.status) {
    err << trouble.message << "\n";
    return trouble.status;
  }
  std::uint64_t first = 0, end = 0;
  if (!RecordsToShow(request, file.records(), &first, &end)) {
    err << NoSuchRecord(file.path(), file.unit(), file.records(), request.first);
    return 1;
  }
  // One buffer serves every record; Read sizes it anew each time.
  std::vector<std::uint8_t> bytes;
  if (request.json) {
    out << "[";
    for (std::uint64_t n = first; n < end; ++n) {
      if (!ReadOrSay(file, n, &bytes, out, err)) return 1;
      out << (n == first ? "\n" : ",\n") << Shown(file, bytes, n, true);
    }
    // An empty range leaves the opening bracket alone on its line, so this gives "[]"; otherwise
    // the closing bracket gets its own line.
    out << (end > first ? "\n]\n" : "]\n");
    out.flush();  // the notes after the JSON, also where both go to one file
    err << LeftOver(file);
    return 0;
  }
  out << file.path() << ": " << DescribeFile(file) << "\n";
  for (std::uint64_t n = first; n < end; ++n) {
    if (!ReadOrSay(file, n, &bytes, out, err)) return 1;
    out << "\n" << Shown(file, bytes, n, false);
  }
  const std::string leftOver = LeftOver(file);
  if (!leftOver.empty()) out << "\n" << leftOver;
  return 0;
}

int ShowDiff(BoardDisk& disk, const Request& request, std::ostream& out, std::ostream& err) {
  InspectedFile old(disk), now(disk);
  InspectedFile* files[2] = {&old, &now};
  for (int k = 0; k < 2; ++k) {
    if (Trouble trouble = files[k]->Open(request.files[k], request.layoutNames[k]); trouble.status) {
      err << trouble.message << "\n";
      return trouble.status;
    }
  }
  // Both files are opened before this check, so a file that cannot be opened is reported ahead of
  // a message text.
  for (const InspectedFile* file : files)
    if (file->messageText()) {
      err << "xbd-inspect: " << file->path()
          << ": a message text holds no records to pair; --diff compares files of records\n";
      return 2;
    }
  // The longer file sets the count, so records that only one file holds are shown too. With
  // 22943201 old records and 11184810 new ones, record 11184810 is still in range and is there
  // only in OLD.
  const std::uint64_t count = std::max(old.records(), now.records());
  std::uint64_t first = 0, end = 0;
  if (!RecordsToShow(request, count, &first, &end)) {
    err << NoSuchRecord(Joined({old.path(), " and ", now.path()}), "record", count, request.first);
    return 1;
  }
  // Layouts are compared by address. The note is left empty when both files share a layout or when
  // the new one is built from the old one.
  const std::string pairedByName =
      now.layout() != old.layout() && NotesOf(*now.layout()).builtFrom != old.layout()
          ? Joined({"(", now.layout()->name, " is not made from ", old.layout()->name,
                    ": values are paired by their names only)\n"})
          : "";
  if (request.json) {
    out << "[";
  } else {
    out << "OLD " << old.path() << ": " << DescribeFile(old) << "\n";
    out << "NEW " << now.path() << ": " << DescribeFile(now) << "\n";
    out << pairedByName;
  }
  std::vector<std::uint8_t> oldBytes, newBytes;
  std::uint64_t sameLeftOut = 0, zerosLeftOut = 0;
  for (std::uint64_t n = first; n < end; ++n) {
    const bool inOld = n < old.records(), inNew = n < now.records();
    // A file that has run out of records is not read at all. The old file goes first, so if both
    // reads would fail only its message appears.
    if ((inOld && !ReadOrSay(old, n, &oldBytes, out, err)) ||
        (inNew && !ReadOrSay(now, n, &newBytes, out, err)))
      return 1;
    // The pair points into the two buffers, so it holds only until the next round reads over them;
    // a null pointer marks the side that lacks this record.
    const RecordPair pair{old.layout(), inOld ? oldBytes.data() : nullptr, now.layout(),
                          inNew ? newBytes.data() : nullptr};
    const RecordComparison comparison = CompareRecords(pair, request.changedOnly);
    sameLeftOut += comparison.sameLeftOut;
    zerosLeftOut += comparison.zerosLeftOut;
    if (request.json)
      out << (n == first ? "\n" : ",\n") << RecordDiffJson(comparison, pair, n);
    else
      out << "\n" << RecordDiff(comparison, n);
  }
  const std::string leftOver = LeftOver(old) + LeftOver(now);
  // The two sums run over all records shown, and are reported only when unchanged values were to
  // be left out.
  const std::string leftOut = request.changedOnly ? LeftOutLine(sameLeftOut, zerosLeftOut) : "";
  if (request.json) {
    // Standard output holds the JSON value alone; the notes follow it on
    // standard error.
    out << (end > first ? "\n]\n" : "]\n");
    out.flush();
    err << pairedByName << leftOver << leftOut;
    return 0;
  }
  if (!leftOver.empty()) out << "\n" << leftOver;
  if (!leftOut.empty()) out << "\n" << leftOut;
  return 0;
}

}  // namespace

// The request must bring a file name and a layout name, possibly empty, for each file opened: two
// of each for a diff, otherwise one. They are indexed without a check.
int RunInspect(BoardDisk& disk, const Request& request, std::ostream& out, std::ostream& err) {
  return request.diff ? ShowDiff(disk, request, out, err) : ShowOne(disk, request, out, err);
}

}  // namespace xbd::inspect
