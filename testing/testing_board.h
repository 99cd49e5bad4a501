// Test support for CONVERT: version 2.25 boards in temporary directories,
// runs of the real program on them, and the fixed texts that a run shows
// and logs, written out as the operator sees them.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "testing/board_fixture.h"
#include "testing/record_bytes.h"
#include "testing/sample_records.h"
#include "testing/screen.h"
#include "testing/test_boards.h"

namespace xbd::convert::testing {

using xbd::testing::Bytes;
using xbd::testing::RunOptions;
using xbd::testing::RunResult;
using xbd::testing::TempDir;

// A small board that converts without errors: one system record, two
// users, and the files of the later steps (WriteLaterStepFiles).
void WriteCleanBoard(const std::string& dir);

// For a board whose system record names no message or file section
// directory: an empty MSG.XBD, MAINFILE.XBD and EVENT.XBD in the main
// directory (the protocol and door tables are made by the run itself).
void WriteLaterStepFiles(const std::string& dir);

// The input of a run to its end: "no" to the stop question, then Enter at
// each of the two pauses.
inline constexpr char kRunToTheEnd[] = "n\n\n\n";

// Runs xbd-convert in `dir` with drive C unmapped (relative names stay in
// the board); the options' input defaults to kRunToTheEnd.
RunResult RunConvert(const std::string& dir, RunOptions options = {});

// What the screen shows up to and including the three empty lines after
// the stop question (the typed answer is not echoed into a pipe).
std::string WarningScreen();

// The screen of one step that converts `records` records:
// "\nRenaming <file> --> <old>\nConverting records\n\r1\r2...\nConversion successful.\n".
std::string ConvertedStepScreen(const std::string& fileName, const std::string& oldName, int records);
// Its lines in CONVERT.LOG (CR LF): an empty line, the renaming line and
// "Conversion successful.".
std::string ConvertedStepLog(const std::string& fileName, const std::string& oldName);

// The screen and the log lines of the steps after USER.XBD on a board with
// WriteLaterStepFiles: the message, file section and event steps and the
// five tables, each converting an empty file; from the step numbered
// `first` of these eight (0, the message step) on.
std::string LaterStepsScreen(std::size_t first = 0);
std::string LaterStepsLog(std::size_t first = 0);

// Lines of CONVERT.LOG, as LogLines gives them: the lines of the log of
// `board` from the first line equal to `from` on, starting at the empty
// line before it.
std::vector<std::string> LogFrom(const TempDir& board, const std::string& from);
// The lines of one step that converts its file, of a nested door table's
// step, of a step passed over as a repeat, and several of them joined.
std::vector<std::string> Step(const std::string& file, const std::string& old);
std::vector<std::string> NestedStep();
std::vector<std::string> PassedOver(const std::string& file);
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts);

// The screen from "All Done!" to the end of a run without errors (into a
// pipe, so without colours).
std::string SuccessEnding();
// The same for a run with errors.
std::string ErrorsEnding();

}  // namespace xbd::convert::testing
