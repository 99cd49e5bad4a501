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
  if (!disk_) disk_.emplace(environment_, summary, base_);
  return disk_->disk();
}

int ProgramRun::End(int status, const std::string& report) {
  if (given_ != nullptr) {
    RecordFile::FlushAll(*given_);
    FlushScreen();
    if (!report.empty()) ShowFailureReportLine(report);
  } else if (disk_) {
    disk_->End(report);
  } else {
    FlushScreen();
    if (!report.empty()) ShowFailureReportLine(report);
  }
  FlushScreen();
  return status;
}

int ProgramRun::EndAtOnce(int status) {
  if (given_ != nullptr) {
    // A program of xbd-migrate's, stopped by a break: the command puts the
    // board back, from what the disk holds once written out.
    FlushScreen();
    RecordFile::FlushAll(*given_);
    FlushScreen();
  } else {
    DropScreen();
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

int Run(int argc, char** argv, Disk* disk, Program program) {
  ProgramRun run(argc, argv, disk);
  return Ended(run, program);
}

}  // namespace

int RunProgram(int argc, char** argv, Program program) {
  StartProgram();
  return Run(argc, argv, nullptr, program);
}

int RunTool(int argc, char** argv, Program tool) { return Run(argc, argv, nullptr, tool); }

int RunProgramOn(Disk& disk, std::vector<std::string> arguments, Program program) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return Run(static_cast<int>(arguments.size()), argv.data(), &disk, program);
}

int RunProgramOnBoard(BoardDisk& disk, std::vector<std::string> arguments, Program program) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ProgramRun run(static_cast<int>(arguments.size()), argv.data(), disk);
  return Ended(run, program);
}

}  // namespace xbd
