/*
 * ParseCommandLine makes one pass over the arguments, filling the request as it goes, and checks
 * how the options fit together only after the loop, so their order doesn't matter. The number
 * readers return their complaint as text, with "" for success, and it goes straight into *error.
 * Layout names wait in a local string, because how they are split depends on --diff, which may
 * come later. When the result is false, the request may be partly filled.
 */
#include "inspect/command_line.h"

#include <charconv>
#include <limits>

#include "inspect/joined.h"

namespace xbd::inspect {
namespace {

enum class Number { Read, NotANumber, TooLarge };

// Digits only: no sign, no space, nothing after them.
Number ReadNumber(std::string_view text, std::uint64_t* number) {
  // With anything but digits ruled out here, the only way left for from_chars to fail is a number
  // too large for 64 bits.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return Number::NotANumber;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), *number);
  return problem == std::errc() && end == text.data() + text.size() ? Number::Read : Number::TooLarge;
}

// --record N: "" when it is read, else what is wrong with it.
std::string ReadRecord(std::string_view value, std::uint64_t* number) {
  if (ReadNumber(value, number) == Number::Read) return "";
  return Joined({"--record takes a record number, not \"", value, "\""});
}

// --records A-B with A <= B: "" when it is read, else what is wrong with it:
// no pair of numbers, a number past the largest, or A past B.
std::string ReadRange(std::string_view value, std::uint64_t* first, std::uint64_t* last) {
  // The split is at the first dash: "3-7" gives 3 and 7. "-5" leaves an empty first half and
  // "1-2-3" a second half of "2-3", and both count as no number.
  const std::size_t dash = value.find('-');
  const Number a =
      dash == std::string_view::npos ? Number::NotANumber : ReadNumber(value.substr(0, dash), first);
  const Number b =
      dash == std::string_view::npos ? Number::NotANumber : ReadNumber(value.substr(dash + 1), last);
  if (a == Number::NotANumber || b == Number::NotANumber)
    return Joined({"--records takes A-B, two record numbers, not \"", value, "\""});
  if (a == Number::TooLarge || b == Number::TooLarge)
    return Joined({"--records takes record numbers up to ",
                   std::to_string(std::numeric_limits<std::uint64_t>::max()), ", not \"", value, "\""});
  // The two numbers may be compared only here, after both halves are known to have been read.
  if (*first > *last) return Joined({"--records takes A-B with A <= B, not \"", value, "\""});
  return "";
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, Request* request, std::string* error) {
  std::string layouts;
  bool layoutGiven = false, rangeGiven = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    const bool takesValue = arg == "--layout" || arg == "--record" || arg == "--records";
    // This has to come before the branches below, which take args[++k] without looking at the end
    // of the list.
    if (takesValue && k + 1 == args.size()) {
      *error = Joined({arg, " needs a value"});
      return false;
    }
    if (arg == "--diff") {
      request->diff = true;
    } else if (arg == "--changed-only") {
      request->changedOnly = true;
    } else if (arg == "--json") {
      request->json = true;
    } else if (arg == "--layout") {
      if (layoutGiven) {
        *error = "--layout given twice";
        return false;
      }
      layoutGiven = true;
      layouts = args[++k];
    } else if (arg == "--record" || arg == "--records") {
      if (rangeGiven) {
        *error = "one --record or --records, please";
        return false;
      }
      rangeGiven = true;
      const std::string& value = args[++k];
      std::uint64_t last = 0;
      if (arg == "--record") {
        *error = ReadRecord(value, &request->first);
        last = request->first;
      } else {
        *error = ReadRange(value, &request->first, &last);
      }
      // Both readers assign *error in every case, so text left over from before can't be taken for
      // a failure here.
      if (!error->empty()) return false;
      // A single record is a range with equal ends: --record 5 gives 5 and 5. Without either
      // option, last stays unset.
      request->last = last;
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = Joined({"unknown option ", arg});
      return false;
    } else {
      // A lone "-" lands here too, since an option needs more than one character.
      request->files.push_back(arg);
    }
  }
  const std::size_t wanted = request->diff ? 2 : 1;
  if (request->files.size() != wanted) {
    *error = request->diff ? "--diff compares two files, OLD and NEW" : "one file, please";
    return false;
  }
  if (request->changedOnly && !request->diff) {
    *error = "--changed-only goes with --diff";
    return false;
  }
  if (!request->diff) {
    // Without --diff the text is one name, not split at commas, and "" when --layout wasn't given.
    request->layoutNames = {layouts};
  } else if (!layoutGiven) {
    request->layoutNames = {"", ""};
  } else {
    const std::size_t comma = layouts.find(',');
    if (comma == std::string::npos) {
      *error = "with --diff, --layout takes OLD,NEW (either may be left empty)";
      return false;
    }
    // ",NEW" gives "" and "NEW"; a second comma would stay in the second name.
    request->layoutNames = {layouts.substr(0, comma), layouts.substr(comma + 1)};
  }
  return true;
}

}  // namespace xbd::inspect
