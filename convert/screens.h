// The fixed screens of CONVERT, written line by line to the run's console.
#pragma once

#include <string_view>

#include "convert/convert_run.h"
#include "records/console.h"

namespace xbd::convert {

// The warning before anything happens, ending with four empty lines.
void WriteWarningScreen(Console& console);

// The stop question; true when the operator answers yes.
bool AskToStop(Console& console);

// The refusal of the main-directory check, with the result code of the
// failed open.
void WriteNotInMainDirectory(Console& console, int resultCode);

// The refusal of a board whose files are already in the 2.26 layout.
void WriteAlreadyConverted(Console& console);
// A board file in the layout before 2.06: the line that says so.
void WriteWrongStage(Console& console, std::string_view refusal);

// "All Done!" between empty lines, after the last step.
void WriteAllDone(Console& console);

// The closing screen of a run with errors.
void WriteErrorsScreen(Console& console);

// The closing screens of a run without errors. The renames of the board's
// program files run while the text is black on black.
void WriteSuccessScreens(ConvertRun& run);

}  // namespace xbd::convert
