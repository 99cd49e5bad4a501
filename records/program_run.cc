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
  if (!disk_) disk_.emplace(summary);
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

namespace {

int Ended(ProgramRun& run, Program program) {
  int status = 0;
  std::string report;
  try {
    status = program(run);
  } catch (ProgramEnd& end) {
    status = end.status;
    report = std::move(end.report);
  }
  return run.End(status, report);
}

int Run(int argc, char** argv, Program program) {
  ProgramRun run(argc, argv);
  return Ended(run, program);
}

}  // namespace

int RunProgram(int argc, char** argv, Program program) {
  StartProgram();
  return Run(argc, argv, program);
}

int RunProgramOn(BoardDisk& disk, int argc, char** argv, Program program) {
  ProgramRun run(argc, argv, disk);
  return Ended(run, program);
}

int RunTool(int argc, char** argv, Program tool) { return Run(argc, argv, tool); }

}  // namespace xbd
