/*
 * Turns argv into one MigrateCommandLine or refuses it. A single pass from left to right stores
 * each option in the struct, whose defaults stand for what was not given, while a flag notes any
 * option that belongs to a migration. Whether a restore is mixed with such an option is judged
 * after the pass, so their order does not matter. Help and refusals share one program description,
 * and the parser relies on a refusal not returning.
 */
#include "migration/migrate_command_line.h"

#include <string_view>

#include "records/usage.h"

namespace xbd::migration {
namespace {

// The option values named here are matched as literals in the parser below: a new target or choice
// needs a change in both places.
constexpr std::string_view kUsage =
    "Usage: xbd-migrate [--dry-run] [--to 2.06|2.25|2.26] [--backup DIR] [--hashuser yes|no] [--json]\n"
    "       xbd-migrate --restore DIR\n"
    "       xbd-migrate --help | --version\n"
    "\n"
    "Takes the board in the current directory (its main directory, with the\n"
    "drive mappings XBD_DRIVE_C and the like that the programs use) from the\n"
    "stage it is at to the target, 2.26 by default, in one command: the\n"
    "programs left to run, in order, as xbd-board-files lists them.\n"
    "\n"
    "First the whole chain is rehearsed, each program seeing what the ones\n"
    "before it would have done; when one of them would fail, nothing is\n"
    "changed. Then every file that the chain rewrites, renames or removes is\n"
    "copied into the backup directory, with a MANIFEST of sizes and checksums;\n"
    "the programs run for real, each screen shown and kept in the backup's LOG,\n"
    "and the board is checked to stand at the target. On any failure, or a\n"
    "Ctrl-C, the board is put back from the backup.\n"
    "\n"
    "  --dry-run        rehearse only, and show what the chain would change\n"
    "  --to VERSION     2.06: RECAST1 and RECAST2; 2.25: also USERMEND, BRDMEND\n"
    "                   (and HASHUSER); 2.26: also CONVERT\n"
    "  --backup DIR     the backup directory (new or empty, outside the board);\n"
    "                   by default a new one beside the board\n"
    "  --hashuser yes|no  whether HASHUSER runs: needed when the plan passes 2.14\n"
    "                   (see the README: xbd-hashuser --hash); \"again\" also over\n"
    "                   a user file whose passwords all look hashed already\n"
    "  --json           the plan, each program's outcome and the summary as one\n"
    "                   JSON object; the screens only in the backup's LOG\n"
    "  --restore DIR    put the board back from the backup DIR\n"
    "\n"
    "Exit status: 0 the target reached (or nothing to do, or restored by\n"
    "--restore); 1 refused, stopped or put back; 2 wrong command line; 3 a\n"
    "restore that could not finish; 255 stopped by Ctrl-C, the board put back.\n";

constexpr ProgramUsage kProgram = {"xbd-migrate", kUsage, /*writesConvertLog=*/false, /*rehearses=*/false};

}  // namespace

MigrateCommandLine ReadMigrateCommandLine(Console& console, int argc, char** argv) {
  // Comes before the loop, which knows neither --help nor --version and would refuse them as
  // unknown arguments.
  AnswerHelpOrVersion(console, argc, argv, kProgram);
  MigrateCommandLine line;
  bool migrationOption = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Takes the argument after the current one and moves `i` onto it, so that the loop's own step
    // goes past it: with "--to 2.25" at 1 and 2, it gives argv[2] and the loop goes on at 3. As
    // the last argument an option has no value; without the refusal argv[argc], a null pointer,
    // would become a string_view.
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) RefuseCommandLine(console, kProgram, std::string(argument) + " needs a value.");
      return argv[++i];
    };
    if (argument == "--dry-run") {
      line.dryRun = migrationOption = true;
    } else if (argument == "--json") {
      line.json = migrationOption = true;
    } else if (argument == "--to") {
      // Matched exactly, so "2.6" is refused. Given twice, the later --to replaces the earlier.
      const std::string_view to = value();
      if (to == "2.06")
        line.target = stage::Target::V206;
      else if (to == "2.25")
        line.target = stage::Target::V225;
      else if (to == "2.26")
        line.target = stage::Target::V226;
      else
        RefuseCommandLine(console, kProgram,
                          "--to takes 2.06, 2.25 or 2.26, not \"" + std::string(to) + "\".");
      migrationOption = true;
    } else if (argument == "--backup") {
      line.backup = value();
      // An empty value, as from an unset shell variable in quotes, would otherwise read as no
      // --backup at all and select the default place.
      if (line.backup.empty()) RefuseCommandLine(console, kProgram, "--backup needs a directory.");
      migrationOption = true;
    } else if (argument == "--hashuser") {
      // Without this option the choice stays NotGiven, which lets the plan tell an unanswered
      // question from a "no".
      const std::string_view choice = value();
      if (choice == "yes")
        line.hashuser = stage::HashUserChoice::Yes;
      else if (choice == "no")
        line.hashuser = stage::HashUserChoice::No;
      // Also over a user file whose passwords all look hashed already.
      else if (choice == "again")
        line.hashuser = stage::HashUserChoice::Again;
      else
        RefuseCommandLine(console, kProgram,
                          "--hashuser takes yes or no, not \"" + std::string(choice) + "\".");
      migrationOption = true;
    } else if (argument == "--restore") {
      // A non-empty `restore` doubles as the sign that the option was seen, which holds because an
      // empty directory is refused just below.
      if (!line.restore.empty()) RefuseCommandLine(console, kProgram, "--restore is given twice.");
      line.restore = value();
      if (line.restore.empty()) RefuseCommandLine(console, kProgram, "--restore needs a directory.");
    } else {
      RefuseCommandLine(console, kProgram, "unknown argument \"" + std::string(argument) + "\".");
    }
  }
  // Catches both "--json --restore DIR" and "--restore DIR --json", since the flag and the
  // directory are both known by now.
  if (!line.restore.empty() && migrationOption)
    RefuseCommandLine(console, kProgram, "--restore takes no other option.");
  return line;
}

}  // namespace xbd::migration
