/*
 * Turns the arguments of xbd-mkboard into one MkboardCommand that says what to do next: write a
 * board, show help or the version, or refuse. The arguments are read once from left to right, and
 * the first help, version or error ends the reading. Text is turned into numbers and directory
 * names here, while the ranges and path rules are left to CheckOptions, which sees the options
 * after the last argument. Nothing is printed or written to disk at this stage; the caller acts on
 * the command it gets back.
 */
#include "sample/mkboard_command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "sample/sample_board.h"

namespace xbd::sample {

// The ranges and defaults are plain text here, tied neither to the defaults of SampleBoardOptions
// nor to CheckOptions, so a changed limit has to be changed in this text as well.
const char kMkboardUsage[] =
    "Usage: xbd-mkboard DIR [--layout pre206|225] [--users N] [--areas N]\n"
    "                       [--messages N] [--sections N] [--seed S]\n"
    "                       [--message-path D] [--file-path D]\n"
    "                       [--names usual|every-length]\n"
    "       xbd-mkboard --help | --version\n"
    "\n"
    "Writes a complete sample XBD board into DIR (created when missing), to try\n"
    "a migration on before running it on a real board. DIR must not hold a\n"
    "board yet (BOARD.XBD or USER.XBD in any spelling): nothing is overwritten.\n"
    "\n"
    "  --layout pre206   BOARD.XBD of 998 bytes, USER.XBD of 919-byte records:\n"
    "                    a board for RECAST1 and the programs after it (default)\n"
    "  --layout 225      the 2.06 to 2.25 layouts, as HASHUSER, USERMEND and\n"
    "                    BRDMEND leave them: a board for CONVERT\n"
    "  --users N         users in USER.XBD and PRIMARY.NDX, 1 to 32767 (40);\n"
    "                    HASHUSER refuses a file of 32767 users, as it always did\n"
    "  --areas N         message areas in MSG\\MSG.XBD, 0 to 250, with free \"*\"\n"
    "                    slots and a \"$\" area among them (12)\n"
    "  --messages N      messages in each area's .HDR and .MSG file, 0 to 32767 (25)\n"
    "  --sections N      file sections in FILES\\MAINFILE.XBD, 0 to 9999, each with\n"
    "                    its transfer section file, \"*\" and \"$\" among them (10)\n"
    "  --seed S          decides every value: one seed, one board, byte for byte (1)\n"
    "  --message-path D  the message directory as BOARD.XBD names it (MSG\\)\n"
    "  --file-path D     the file section directory as BOARD.XBD names it, at\n"
    "                    most 15 characters, with the sections' directories below\n"
    "                    it (FILES\\)\n"
    "  --names usual     user names of at most 15 characters, a handle for about\n"
    "                    one user in five (default)\n"
    "  --names every-length  user names and handles of every length from 1 to\n"
    "                    30 characters, a handle for every user\n"
    "\n"
    "A directory with a drive (C:\\XBD\\MSG\\) reaches the host through XBD_DRIVE_C\n"
    "and the like, as it does for the programs: its files are written where the\n"
    "programs will find them, which must be DIR or below it. Quote backslashes\n"
    "for the shell: --message-path 'C:\\XBD\\MSG\\'.\n"
    "\n"
    "The board also holds PRIMARY.NDX, EVENT.XBD, PROTO.XBD, the door tables\n"
    "DOORMAIN.XBD, DOORFILE.XBD, DOORSYSM.XBD and DOORSYSF.XBD (DOORMAIN names the\n"
    "nested table GAMES.XBD) and stand-ins for the board's program files\n"
    "(XBD.EXE, XBD.OVR, XBDDSORT.EXE ...). `xbd-board-files DIR` lists every file\n"
    "of a board with its record size and record count.\n"
    "\n"
    "Exit status: 0 board written, 1 DIR holds a board or cannot be written (or\n"
    "a directory leads outside it), 2 wrong command line.\n";

namespace {

// Takes unsigned decimal digits only. from_chars accepts no sign and no leading blank for an
// unsigned type, so "-1" fails at once.
std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // "12x" stops at the x, which leaves at short of end; a value beyond 64 bits comes back as an
  // error code.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

// A directory as the system record names it ends in a backslash; one
// given without it gets it.
std::string AsDirectoryName(std::string path) {
  // "MSG/" and "MSG" both become "MSG\". Only a slash at the very end is turned; an empty path
  // stays empty, so that CheckOptions can still refuse it.
  if (!path.empty() && path.back() == '/') path.back() = '\\';
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

// Starts from a fresh command, so the directory and options read before the error do not reach the
// caller.
MkboardCommand Refused(std::string problem) {
  MkboardCommand command;
  command.action = MkboardCommand::Action::Refuse;
  command.problem = std::move(problem);
  return command;
}

}  // namespace

// Whichever comes first decides: "board --help --bad" shows help, "--bad --help" is refused.
MkboardCommand ParseMkboardCommandLine(const std::vector<std::string>& arguments) {
  MkboardCommand command;
  bool haveDirectory = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    std::string_view argument = arguments[k];
    if (argument == "--help" || argument == "-h") {
      command.action = MkboardCommand::Action::ShowHelp;
      return command;
    }
    if (argument == "--version") {
      command.action = MkboardCommand::Action::ShowVersion;
      return command;
    }
    // Text of fewer than two characters counts as the directory, which also makes argument[1]
    // readable further down.
    if (argument.size() < 2 || argument[0] != '-') {
      if (haveDirectory) return Refused("only one directory, please: " + std::string(argument));
      command.directory = argument;
      haveDirectory = true;
      continue;
    }
    // "-V" or "-users" is a mistyped option, not a directory to write into.
    if (argument[1] != '-') return Refused("unknown option " + std::string(argument));
    std::string name(argument);
    std::string value;
    const std::size_t equals = name.find('=');
    // Splits at the first equals sign. "--message-path=" gives an empty value that still counts as
    // given, so it is refused as an empty path and not as a missing value.
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    // A name has to stand in one of these two lists to be accepted, and needs a branch of its own
    // below.
    static constexpr std::string_view kOptions[] = {"--layout",   "--users", "--areas", "--messages",
                                                    "--sections", "--seed",  "--names"};
    static constexpr std::string_view kPathOptions[] = {"--message-path", "--file-path"};
    // Checked before the value is fetched, so a mistyped option at the end is reported as unknown
    // and not as lacking a value.
    if (std::find(std::begin(kOptions), std::end(kOptions), name) == std::end(kOptions) &&
        std::find(std::begin(kPathOptions), std::end(kPathOptions), name) == std::end(kPathOptions))
      return Refused("unknown option " + name);
    if (equals == std::string::npos) {
      if (k + 1 == arguments.size()) return Refused(name + " needs a value");
      // The next argument is the value whatever it looks like: "--seed -1" reads "-1" as the seed.
      // Moving k on keeps it from being read again as an option or directory.
      value = arguments[++k];
    }

    if (name == "--message-path" || name == "--file-path") {
      (name == "--message-path" ? command.options.messagePath : command.options.fileSectionPath) =
          AsDirectoryName(value);
      continue;
    }
    if (name == "--names") {
      if (value == "usual")
        command.options.names = NameLengths::Usual;
      else if (value == "every-length")
        command.options.names = NameLengths::EveryLength;
      else
        return Refused("--names must be usual or every-length, not " + value);
      continue;
    }
    if (name == "--layout") {
      if (value == "pre206")
        command.options.version = BoardVersion::Pre206;
      else if (value == "225")
        command.options.version = BoardVersion::V225;
      else
        return Refused("--layout must be pre206 or 225, not " + value);
      continue;
    }
    // Only --seed and the four counts get this far.
    const std::optional<std::uint64_t> number = Number(value);
    if (!number) return Refused(name + " needs a whole number, not " + value);
    // The seed leaves before the int limit below, as it may use the full 64 bits.
    if (name == "--seed") {
      command.options.seed = *number;
      continue;
    }
    // Has to come before the cast, which would change a larger value. 40000 messages pass here and
    // are refused later by CheckOptions.
    if (*number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return Refused(name + " " + value + " is far too large");
    const int count = static_cast<int>(*number);
    // The last branch takes whatever is left, which is --sections. A new count option needs its
    // own test before it, or its value would end up in sections.
    if (name == "--users")
      command.options.users = count;
    else if (name == "--areas")
      command.options.areas = count;
    else if (name == "--messages")
      command.options.messages = count;
    else
      command.options.sections = count;
  }
  // Can be told only after the loop, since DIR may follow the options.
  if (!haveDirectory) return Refused("which directory? DIR is missing");
  if (std::string problem = CheckOptions(command.options); !problem.empty()) return Refused(problem);
  return command;
}

}  // namespace xbd::sample
