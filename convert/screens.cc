/*
 * Prints the operator's screens line by line and reads the replies to the stop question and the
 * pauses. Most functions need only the console; the success screens take the whole run, because
 * they also rename the program files while the text is hidden. Colour and clearing sequences are
 * sent only to a terminal, so redirected output gets none of them from here.
 */
#include "convert/screens.h"

#include <string>

#include "convert/shell_command.h"
#include "records/console.h"

namespace xbd::convert {
namespace {

void EmptyLines(Console& console, int count) {
  for (int i = 0; i < count; ++i) console.WriteLine();
}

void Pause(Console& console) {
  console.Write("Press <ENTER> to continue ==> ");
  console.ReadLine();  // its content does not matter
}

// Colours are for a terminal only; into a pipe or a file goes the text.
void HideText(Console& console) {
  // 30 sets black text and 40 a black background, so on a terminal whatever is written next stays
  // unseen until the colours are reset.
  if (console.IsTerminal()) console.Write("\x1b[30;40m");
}

// ANSI cannot read the colours back, so "restore" means the terminal's own
// colours; then the screen is cleared and the cursor sent home.
void RestoreTextAndClearScreen(Console& console) {
  // The reset comes before the clear because many terminals erase with the current background
  // colour, which is still black here.
  if (console.IsTerminal()) console.Write("\x1b[0m\x1b[2J\x1b[H");
}

// One line of the file list: columns at character positions 5, 20 and 42.
std::string FileListLine(const std::string& first, const std::string& second, const std::string& third) {
  // Each resize pads with spaces up to the next column: "XBD.EXE" makes 4 + 7 = 11 characters,
  // grown to 19, so the second name starts at position 20. It would also cut a longer line, so the
  // first name may have at most 15 characters and the second at most 22.
  std::string line = "    " + first;
  line.resize(19, ' ');
  line += second;
  line.resize(41, ' ');
  return line + third;
}

}  // namespace

void WriteWarningScreen(Console& console) {
  EmptyLines(console, 2);
  console.WriteLine("XBD Data File Conversion");
  EmptyLines(console, 3);
  console.WriteLine("This program performs a major conversion of your XBD data files.  Once");
  console.WriteLine("it starts, it must continue uninterrupted.  In the case of a power outage");
  console.WriteLine("data files could be damaged.  If this occurs, restore all data files");
  console.WriteLine("from backup and begin the process again.");
  EmptyLines(console, 1);
  console.WriteLine("If you have not backed up the following files, do NOT run this program!");
  EmptyLines(console, 1);
  console.WriteLine("             BOARD.XBD               USER.XBD");
  console.WriteLine("             MSG.XBD                 MAINFILE.XBD");
  console.WriteLine("             EVENT.XBD               PROTO.XBD");
  EmptyLines(console, 1);
  console.WriteLine("             All file section subdirectory files (*.XBD).");
  console.WriteLine("             All message header files (/MSG/*.HDR).");
  console.WriteLine("             All door section files (DOOR*.XBD).");
  EmptyLines(console, 4);
}

bool AskToStop(Console& console) {
  console.Write("Last chance to exit -- Stop Program? ");
  // Without an answer (end of input: no operator, or a script that gave
  // none) nothing may be touched: the run stops as after a yes.
  std::string answer;
  if (!console.ReadAnswer(answer)) return true;
  // Only an answer that IsYes accepts stops the run here; whatever else was typed returns false,
  // which means go on.
  return IsYes(answer);
}

void WriteNotInMainDirectory(Console& console, int resultCode) {
  console.WriteLine();
  console.WriteLine(std::to_string(resultCode));
  console.WriteLine();
  // Two bells go with each refusal, here and in the next two functions; the end of the run rings
  // three.
  console.Bell(2);
  console.WriteLine("This program must be run from the main XBD directory!");
  console.WriteLine();
}

void WriteAlreadyConverted(Console& console) {
  console.WriteLine();
  console.Bell(2);
  console.WriteLine("The data files of this board are already converted to version 2.26!");
  console.WriteLine("To convert them again, first restore the version 2.25 files from backup.");
  console.WriteLine();
}

void WriteWrongStage(Console& console, std::string_view refusal) {
  console.WriteLine();
  console.Bell(2);
  console.WriteLine(refusal);
  console.WriteLine();
}

void WriteAllDone(Console& console) {
  EmptyLines(console, 3);
  console.Bell(3);
  console.WriteLine("All Done!");
  EmptyLines(console, 3);
}

// Unlike the success screens, this one renames no program file and does not wait for ENTER.
void WriteErrorsScreen(Console& console) {
  console.WriteLine("Errors have occurred in the conversion and are recorded in CONVERT.LOG.");
  console.WriteLine();
  console.WriteLine("Please examine the log to determine the nature of these errors before");
  console.WriteLine("continuing.");
  console.WriteLine();
}

void WriteSuccessScreens(ConvertRun& run) {
  Console& console = run.console;
  // These three calls belong together in this order: without the restore after the renames, a
  // terminal would stay black on black and the screens below could not be read. A program file
  // that could not be renamed does not hold the screens back, since the rename step ignores its
  // results.
  HideText(console);
  RenameProgramFiles(run);
  RestoreTextAndClearScreen(console);

  EmptyLines(console, 3);
  console.WriteLine("Conversion complete.  Versions of XBD prior to v2.26 are *NOT* compatible");
  console.WriteLine("with the current data files.  If you back up to a previous version, you");
  console.WriteLine("must restore the data files from backup.");
  console.WriteLine();
  console.WriteLine("The /XBD & /MSG directories contain old data files, renamed with the");
  console.WriteLine("extension 225.  Other old data files will also be found in the file");
  console.WriteLine("section subdirectories.  These files may now be safely deleted.");
  console.WriteLine();
  console.WriteLine("The file CONVERT.LOG may also be deleted.");
  EmptyLines(console, 3);
  // Holds the first screen until the operator has read it; the next one would otherwise push it up
  // at once.
  Pause(console);

  EmptyLines(console, 3);
  console.WriteLine("All supporting files, such as XBDPURGE.EXE, have been renamed with");
  console.WriteLine("the extension .225.  These may also be deleted.");
  console.WriteLine();
  console.WriteLine("Now copy the following files to the main XBD directory:");
  console.WriteLine();
  console.WriteLine(FileListLine("XBD.EXE", "XBDDSORT.EXE", "XBDEXPRT.EXE"));
  console.WriteLine(FileListLine("XBD.OVR", "XBDFSORT.EXE", "XBDIMPRT.EXE"));
  // The empty first name still takes its column: the four leading spaces are padded to 19, which
  // keeps the other two names in line with the rows above.
  console.WriteLine(FileListLine("", "XBDHSORT.EXE", "XBDUSER.EXE"));
  console.WriteLine(FileListLine("", "XBDPURGE.EXE", "XBDFCNT.EXE"));
  console.WriteLine(FileListLine("", "XBDPATH.EXE", "DOSSHELL.BAT"));
  console.WriteLine();
  console.WriteLine("All XBD doors must also be replaced with upgraded versions.");
  console.WriteLine();
  console.WriteLine("Any doors that are not immediately replaced must be disabled.");
  EmptyLines(console, 3);
  Pause(console);
}

}  // namespace xbd::convert
