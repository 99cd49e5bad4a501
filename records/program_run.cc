#include "records/program_run.h"

#include <cstdio>
#include <utility>

#include "records/console.h"
#include "records/failure.h"
#include "records/program_end.h"

namespace xbd {

BoardDisk& ProgramRun::MakeDisk(ProgramDisk::RehearsalSummary summary) {
  if (!disk_) disk_.emplace(summary);
  return disk_->disk();
}

int ProgramRun::End(int status, const std::string& report) {
  if (disk_) {
    disk_->End(report);
  } else {
    FlushScreen();
    if (!report.empty()) ShowFailureReportLine(report);
  }
  FlushScreen();
  return status;
}

namespace {

int Run(int argc, char** argv, Program program) {
  ProgramRun run(argc, argv);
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

}  // namespace

int RunProgram(int argc, char** argv, Program program) {
  StartProgram();
  return Run(argc, argv, program);
}

int RunTool(int argc, char** argv, Program tool) { return Run(argc, argv, tool); }

}  // namespace xbd
