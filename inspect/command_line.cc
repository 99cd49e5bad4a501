/*
 * Turns the program's arguments into a Request in two stages. The loop gathers options and file
 * names in any order, with ReadNumber and ReadRange vetting the record numbers; the checks after
 * it need the whole command line, such as the file count and which options go together. Files are
 * appended and flags only switched on, so the caller should pass a fresh Request. On failure it
 * may already be partly filled.
 */
#include "inspect/command_line.h"

#include <charconv>

#include "inspect/joined.h"

namespace xbd::inspect {
namespace {

bool ReadNumber(std::string_view text, std::uint64_t* number) {
  // from_chars accepts no sign or leading space for an unsigned number and reports overflow;
  // comparing the end refuses trailing characters, as in "12x".
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), *number);
  return problem == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "A-B" with A <= B.
bool ReadRange(std::string_view text, std::uint64_t* first, std::uint64_t* last) {
  // Splitting at the first dash makes "3-5-7" fail, because "5-7" is no number; "3-" fails on its
  // empty half.
  const std::size_t dash = text.find('-');
  return dash != std::string_view::npos && ReadNumber(text.substr(0, dash), first) &&
         ReadNumber(text.substr(dash + 1), last) && *first <= *last;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, Request* request, std::string* error) {
  std::string layouts;
  bool layoutGiven = false, rangeGiven = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    const bool takesValue = arg == "--layout" || arg == "--record" || arg == "--records";
    // Tested before any ++k reads the value. The next argument is taken whatever it looks like, so
    // "--layout --json" names a layout "--json".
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
        if (!ReadNumber(value, &request->first)) {
          *error = Joined({"--record takes a record number, not \"", value, "\""});
          return false;
        }
        // A single record is the range from itself to itself; without either option, last stays
        // unset, which means to the end.
        last = request->first;
      } else if (!ReadRange(value, &request->first, &last)) {
        *error = Joined({"--records takes A-B with A <= B, not \"", value, "\""});
        return false;
      }
      request->last = last;
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = Joined({"unknown option ", arg});
      return false;
    } else {
      // A lone "-" also lands here, since an option needs more than the dash.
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
  if (request->json && request->diff) {
    *error = "--json shows one file, not a comparison";
    return false;
  }
  if (!request->diff) {
    // Without --layout this is one empty name, which leaves the layout for the file to tell.
    request->layoutNames = {layouts};
  } else if (!layoutGiven) {
    request->layoutNames = {"", ""};
  } else {
    const std::size_t comma = layouts.find(',');
    if (comma == std::string::npos) {
      *error = "with --diff, --layout takes OLD,NEW (either may be left empty)";
      return false;
    }
    // ",NEW" gives "" and "NEW"; only the first comma splits, so "A,B,C" gives "A" and "B,C".
    request->layoutNames = {layouts.substr(0, comma), layouts.substr(comma + 1)};
  }
  return true;
}

}  // namespace xbd::inspect
