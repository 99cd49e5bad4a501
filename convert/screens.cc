#include "convert/screens.h"

#include <string>

#include "convert/shell_command.h"
#include "records/console.h"

namespace xbd::convert {
namespace {

void EmptyLines(int count) {
  for (int i = 0; i < count; ++i) WriteLine();
}

void Pause() {
  Write("Press <ENTER> to continue ==> ");
  ReadLine();  // its content does not matter
}

// Colours are for a terminal only; into a pipe or a file goes the text.
void HideText() {
  if (ScreenIsTerminal()) Write("\x1b[30;40m");
}

// ANSI cannot read the colours back, so "restore" means the terminal's own
// colours; then the screen is cleared and the cursor sent home.
void RestoreTextAndClearScreen() {
  if (ScreenIsTerminal()) Write("\x1b[0m\x1b[2J\x1b[H");
}

// One line of the file list: columns at character positions 5, 20 and 42.
std::string FileListLine(const std::string& first, const std::string& second, const std::string& third) {
  std::string line = "    " + first;
  line.resize(19, ' ');
  line += second;
  line.resize(41, ' ');
  return line + third;
}

}  // namespace

void WriteWarningScreen() {
  EmptyLines(2);
  WriteLine("XBD Data File Conversion");
  EmptyLines(3);
  WriteLine("This program performs a major conversion of your XBD data files.  Once");
  WriteLine("it starts, it must continue uninterrupted.  In the case of a power outage");
  WriteLine("data files could be damaged.  If this occurs, restore all data files");
  WriteLine("from backup and begin the process again.");
  EmptyLines(1);
  WriteLine("If you have not backed up the following files, do NOT run this program!");
  EmptyLines(1);
  WriteLine("             BOARD.XBD               USER.XBD");
  WriteLine("             MSG.XBD                 MAINFILE.XBD");
  WriteLine("             EVENT.XBD               PROTO.XBD");
  EmptyLines(1);
  WriteLine("             All file section subdirectory files (*.XBD).");
  WriteLine("             All message header files (/MSG/*.HDR).");
  WriteLine("             All door section files (DOOR*.XBD).");
  EmptyLines(4);
}

bool AskToStop() {
  Write("Last chance to exit -- Stop Program? ");
  // Without an answer (end of input: no operator, or a script that gave
  // none) nothing may be touched: the run stops as after a yes.
  std::string answer;
  if (!ReadAnswer(answer)) return true;
  return IsYes(answer);
}

void WriteNotInMainDirectory(int resultCode) {
  WriteLine();
  WriteLine(std::to_string(resultCode));
  WriteLine();
  Bell(2);
  WriteLine("This program must be run from the main XBD directory!");
  WriteLine();
}

void WriteAlreadyConverted() {
  WriteLine();
  Bell(2);
  WriteLine("The data files of this board are already converted to version 2.26!");
  WriteLine("To convert them again, first restore the version 2.25 files from backup.");
  WriteLine();
}

void WriteWrongStage(std::string_view refusal) {
  WriteLine();
  Bell(2);
  WriteLine(refusal);
  WriteLine();
}

void WriteAllDone() {
  EmptyLines(3);
  Bell(3);
  WriteLine("All Done!");
  EmptyLines(3);
}

void WriteErrorsScreen() {
  WriteLine("Errors have occurred in the conversion and are recorded in CONVERT.LOG.");
  WriteLine();
  WriteLine("Please examine the log to determine the nature of these errors before");
  WriteLine("continuing.");
  WriteLine();
}

void WriteSuccessScreens(ConvertRun& run) {
  HideText();
  RenameProgramFiles(run);
  RestoreTextAndClearScreen();

  EmptyLines(3);
  WriteLine("Conversion complete.  Versions of XBD prior to v2.26 are *NOT* compatible");
  WriteLine("with the current data files.  If you back up to a previous version, you");
  WriteLine("must restore the data files from backup.");
  WriteLine();
  WriteLine("The /XBD & /MSG directories contain old data files, renamed with the");
  WriteLine("extension 225.  Other old data files will also be found in the file");
  WriteLine("section subdirectories.  These files may now be safely deleted.");
  WriteLine();
  WriteLine("The file CONVERT.LOG may also be deleted.");
  EmptyLines(3);
  Pause();

  EmptyLines(3);
  WriteLine("All supporting files, such as XBDPURGE.EXE, have been renamed with");
  WriteLine("the extension .225.  These may also be deleted.");
  WriteLine();
  WriteLine("Now copy the following files to the main XBD directory:");
  WriteLine();
  WriteLine(FileListLine("XBD.EXE", "XBDDSORT.EXE", "XBDEXPRT.EXE"));
  WriteLine(FileListLine("XBD.OVR", "XBDFSORT.EXE", "XBDIMPRT.EXE"));
  WriteLine(FileListLine("", "XBDHSORT.EXE", "XBDUSER.EXE"));
  WriteLine(FileListLine("", "XBDPURGE.EXE", "XBDFCNT.EXE"));
  WriteLine(FileListLine("", "XBDPATH.EXE", "DOSSHELL.BAT"));
  WriteLine();
  WriteLine("All XBD doors must also be replaced with upgraded versions.");
  WriteLine();
  WriteLine("Any doors that are not immediately replaced must be disabled.");
  EmptyLines(3);
  Pause();
}

}  // namespace xbd::convert
