#include "records/program_run.h"

#include <cstdio>
#include <utility>

#include "records/console.h"
#include "records/failure.h"
#include "records/program_end.h"
#include "records/record_file.h"

namespace xbd {

BoardDisk& ProgramRun::MakeDisk(ProgramDisk::RehearsalSummary summary) {
  if (given_ != nullptr) return *given_;
  if (!disk_) disk_.emplace(environment_, console_, summary, base_);
  return disk_->disk();
}

int ProgramRun::End(int status, const std::string& report) {
  if (given_ != nullptr) {
    RecordFile::FlushAll(*given_);
    console_.FlushScreen();
    if (!report.empty()) ShowFailureReportLine(console_, report);
  } else if (disk_) {
    disk_->End(report);
  } else {
    console_.FlushScreen();
    if (!report.empty()) ShowFailureReportLine(console_, report);
  }
  console_.FlushScreen();
  return status;
}

int ProgramRun::EndAtOnce(int status) {
  if (given_ != nullptr) {
    // A program of xbd-migrate's, stopped by a break: the command puts the
    // board back, from what the disk holds once written out.
    console_.FlushScreen();
    RecordFile::FlushAll(*given_);
    console_.FlushScreen();
  } else {
    console_.DropScreen();
  }
  return status;
}

namespace {

int Ended(ProgramRun& run, Program program) {
  int status = 0;
  std::string report;
  try {
    status = program(run);
  } catch (ProgramEnd& end) {
    if (end.atOnce) return run.EndAtOnce(end.status);
    status = end.status;
    report = std::move(end.report);
  }
  return run.End(status, report);
}

int RunOnProcessConsole(int argc, char** argv, Program program) {
  // Made once the standard descriptors are open, so that it asks the
  // right descriptor whether the screen is a terminal.
  Console console;
  ProgramRun run(argc, argv, console);
  return Ended(run, program);
}

// The pointers to `arguments` that a command line is read from.
std::vector<char*> ArgumentsOf(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

int RunProgram(int argc, char** argv, Program program) {
  StartProgram();
  return RunOnProcessConsole(argc, argv, program);
}

int RunTool(int argc, char** argv, Program tool) { return RunOnProcessConsole(argc, argv, tool); }

int RunProgramOn(Disk& disk, Console& console, std::vector<std::string> arguments, Program program) {
  std::vector<char*> argv = ArgumentsOf(arguments);
  ProgramRun run(static_cast<int>(arguments.size()), argv.data(), console, &disk);
  return Ended(run, program);
}

int RunProgramOnBoard(BoardDisk& disk, Console& console, std::vector<std::string> arguments,
                      Program program) {
  std::vector<char*> argv = ArgumentsOf(arguments);
  ProgramRun run(static_cast<int>(arguments.size()), argv.data(), console, disk);
  return Ended(run, program);
}

}  // namespace xbd
