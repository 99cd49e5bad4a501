// xbd-inspect: the records of any board file, field by field.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "disk/real_disk.h"
#include "inspect/command_line.h"
#include "inspect/inspect_run.h"
#include "records/program_run.h"
#include "records/usage.h"

namespace {

// Synopsis() cuts this text at its first blank line, so the call forms must stay the first
// paragraph, with no blank line among them. The view points into a string literal, which lives as
// long as the program, so slices of it can be handed out without a copy.
constexpr std::string_view kUsage =
    "Usage: xbd-inspect FILE [--layout NAME] [--record N | --records A-B] [--json]\n"
    "       xbd-inspect --diff OLD NEW [--layout OLDNAME,NEWNAME] [--record N | --records A-B]\n"
    "                   [--changed-only] [--json]\n"
    "       xbd-inspect --help | --version\n"
    "\n"
    "Shows the records of a board file field by field: each value's offset in the\n"
    "record, its field's name and what it holds. Numbers as numbers; strings as\n"
    "their text with the length byte, and the bytes after the text when they are\n"
    "not all zero; booleans with their raw byte; flag bytes bit by bit; Reals as\n"
    "decimal numbers; arrays element by element, numbered as the layout numbers\n"
    "them (most from 1, the name slots from 0); nested records field by field.\n"
    "Texts are in code page 437 and shown in UTF-8, control characters as \\xNN.\n"
    "Reads the files, changes nothing.\n"
    "\n"
    "The layout follows from the file's name and size (USER.XBD of 936-byte\n"
    "records is UserRecord206, USER.225 always is), or from --layout, which takes\n"
    "a layout's name: UserRecordPre206, UserRecord206, UserRecord226,\n"
    "SystemRecordPre206, SystemRecord206, SystemRecord226, MessageAreaRecord206,\n"
    "MessageAreaRecord226, MessageHeader225, MessageHeader226,\n"
    "FileSectionRecord225, FileSectionRecord226, FileEntryRecord225,\n"
    "FileEntryRecord226, EventRecord225, EventRecord226, ProtocolRecord225,\n"
    "ProtocolRecord226, DoorRecord225, DoorRecord226, PrimaryIndexRecord. When\n"
    "the name and size leave no layout or several, it says which are possible\n"
    "and asks for --layout. A file that ends in part of a record shows its whole\n"
    "records and how many bytes are left over. The file is read record by\n"
    "record as it is shown, never whole.\n"
    "\n"
    "A message text file (.MSG) holds no records but 128-byte blocks of text: it\n"
    "shows as numbered blocks, each block's text a line for each of its lines\n"
    "(ended by CR, CR LF or LF) with the line's offset in the block, the zero\n"
    "bytes that end a block as their count. --record and --records count\n"
    "blocks; --json gives an object per block, \"block\" and \"text\".\n"
    "\n"
    "Records count from 0, as their positions in the file do: --record 0 is the\n"
    "first. --records A-B shows A to B, as far as the file goes: B may be any\n"
    "number from A on.\n"
    "\n"
    "--json prints one JSON array with an object per record: \"record\" (its\n"
    "number), then every field by its name in the layout's order. Numbers, and a\n"
    "boolean's raw byte, as numbers; strings as their text in UTF-8 (at most the\n"
    "field's capacity); Reals as numbers; arrays as arrays; nested records as\n"
    "objects.\n"
    "\n"
    "--diff pairs a file kept by a migration (USER.225, BOARD.225, USER.OLD ...)\n"
    "with the file made from it, record by record. Each value of the new record\n"
    "stands beside the old value of the same name: \"=\" the same, \"~\" not the\n"
    "same (the old value follows). \"<\" marks a value that the conversion builds\n"
    "from old fields of other names (flag bytes, looked-up user names), which\n"
    "follow it; \"+\" a value that no old field gives (a constant, or taken from\n"
    "another file); \"-\" an old value that the new record does not carry. A record\n"
    "in one file only is shown as such. --changed-only leaves out the \"=\" lines\n"
    "and the \"+\" values whose bytes are all zero, and ends with a line that\n"
    "counts what it left out.\n"
    "\n"
    "--diff --json prints one JSON array with an object per record: \"record\",\n"
    "\"only_in\" (\"OLD\" or \"NEW\") for a record in one file only, and \"values\",\n"
    "one object per value (no runs joined): \"mark\", \"path\", then \"offset\" and\n"
    "\"new\" where the new record has the value, \"old_offset\" and \"old\" where\n"
    "the old one has it, and for \"<\" \"from\", the old values it is built from.\n"
    "Values as --json gives them. The notes (bytes left over, layouts paired by\n"
    "names only, what --changed-only left out) go to standard error.\n"
    "\n"
    "Exit status: 0 shown, 1 a file is missing or unreadable or holds no record\n"
    "asked for, 2 wrong command line or no layout for a file (a message text\n"
    "has none that --diff can pair).\n";

// The two flags are positional: their order has to follow the members of ProgramUsage.
constexpr xbd::ProgramUsage kProgram = {"xbd-inspect", kUsage, /*writesConvertLog=*/false,
                                        /*rehearses=*/false};

// The lines a wrong command line is answered with: the usage text's
// first paragraph.
std::string_view Synopsis() { return kUsage.substr(0, kUsage.find("\n\n") + 1); }

}  // namespace

// Turns one command line into an exit status: the arguments become a Request, RunInspect gets it
// with the disk and both output streams, and its status is returned unless standard output has
// failed.
int RunXbdInspect(xbd::ProgramRun& run) {
  const int argc = run.argc();
  char** const argv = run.argv();
  // Comes before the parsing, so a call for help or the version is looked at before
  // ParseCommandLine judges the arguments.
  xbd::AnswerHelpOrVersion(run.console(), argc, argv, kProgram);
  // Leaves out argv[0], the program's name: "xbd-inspect USER.XBD --json" has argc 3 and gives two
  // arguments. The range needs argc to be at least 1.
  const std::vector<std::string> args(argv + 1, argv + argc);
  xbd::inspect::Request request;
  std::string error;
  // On failure `error` holds the reason and `request` is not used. Synopsis() keeps one of the two
  // newlines it cuts at, so "Try" starts on a line of its own. The answer goes to standard error,
  // which keeps it out of redirected output.
  if (!xbd::inspect::ParseCommandLine(args, &request, &error)) {
    std::cerr << "xbd-inspect: " << error << "\n" << Synopsis() << "Try xbd-inspect --help.\n";
    return 2;
  }
  // `disk` is built on `host` and declared after it, so it is destroyed first.
  xbd::RealDisk host(false);
  xbd::BoardDisk disk(host);
  // The drives must be in place before RunInspect, which gets its file access through `disk`.
  disk.drives() = run.environment().drives;
  const int status = xbd::inspect::RunInspect(disk, request, std::cout, std::cerr);
  // Output may still sit in a buffer, and a write error shows in the stream's state only once the
  // bytes are pushed out. Without this flush the test below could miss a full disk.
  std::cout.flush();
  // A failed stream turns whatever status RunInspect gave into 1: with 0 from RunInspect and the
  // output cut short by a full disk, the caller sees 1, not success.
  return std::cout ? status : 1;
}

// What RunTool returns becomes the exit status of the process.
int main(int argc, char** argv) { return xbd::RunTool(argc, argv, RunXbdInspect); }
