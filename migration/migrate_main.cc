// xbd-migrate: a board from any stage to the target in one command. The
// plan from the board's stage, the whole chain rehearsed over one overlay,
// the backup of what it changes, the real run program by program compared
// with the rehearsal, the check that the board stands at the target, and
// the board put back from the backup on any failure or break.
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "disk/overlay_disk.h"
#include "disk/real_disk.h"
#include "migrate/backup.h"
#include "migrate/backup_directory.h"
#include "migrate/board_place.h"
#include "migrate/file_work.h"
#include "migrate/restore.h"
#include "migrate/run_marker.h"
#include "migration/chain.h"
#include "migration/migrate_command_line.h"
#include "migration/migrate_report.h"
#include "migration/target_check.h"
#include "records/console.h"
#include "records/fault_injection.h"
#include "records/program_end.h"
#include "records/program_run.h"
#include "rehearsal/rehearsal_summary.h"
#include "stage/board_files.h"
#include "stage/board_stage.h"
#include "stage/migration_plan.h"

namespace xbd::migration {
namespace {

constexpr const char* kLogName = "LOG";

// What the rehearsal left at each path after each program: the real run
// must leave the same after the same program. Kind and size tell a file
// created, removed or grown; the checksum tells one rewritten in place at
// its size (RECAST2, HASHUSER, USERMEND and BRDMEND do so), which a
// program that did less than its rehearsal would leave unchanged.
struct Expected {
  Entry entry;
  std::string checksum;  // of a file the run wrote, "" for one it did not (or unread)
  // Whether this program changed the contents: only those are read back
  // after the real program, so that each program's check costs one pass
  // over what it wrote.
  bool changedHere = false;
};
using Snapshot = std::map<std::string, Expected, std::less<>>;

Snapshot SnapshotOf(OverlayDisk& overlay, const Snapshot* before) {
  Snapshot snapshot;
  overlay.ForEachChange([&](const OverlayDisk::Change& change) {
    Expected expected{change.after, "", false};
    const std::string path(change.path);
    // A file the run did not write holds bytes the board held already
    // (renamed, or its read-only bit set): a program that did less leaves
    // it missing or at another size, which kind and size tell. Reading
    // CONVERT's renamed originals too cost about 0.15 s of 2.0 s on the
    // benchmark board (every-length names, 2.25 to 2.26).
    if (change.after.kind == EntryKind::Regular && change.written) {
      // The overlay's own view: new contents from memory or its spill,
      // the rest from the base.
      if (migrate::ChecksumUncounted(overlay, path, &expected.checksum) != 0) expected.checksum.clear();
      const Expected* earlier = nullptr;
      if (before != nullptr) {
        const auto found = before->find(path);
        if (found != before->end()) earlier = &found->second;
      }
      expected.changedHere =
          !expected.checksum.empty() && (earlier == nullptr || earlier->checksum != expected.checksum);
    }
    snapshot.emplace(path, std::move(expected));
  });
  return snapshot;
}

// The first path whose file the real run left other than the rehearsal
// said, "" when none.
std::string DifferenceFrom(Disk& real, const Snapshot& expected) {
  for (const auto& [path, wanted] : expected) {
    const Entry now = real.Look(path);
    if (now.kind != wanted.entry.kind) return path;
    if (wanted.entry.kind == EntryKind::Regular && now.size != wanted.entry.size) return path;
  }
  for (const auto& [path, wanted] : expected) {
    if (!wanted.changedHere) continue;
    std::string checksum;
    if (migrate::ChecksumUncounted(real, path, &checksum) != 0 || checksum != wanted.checksum) return path;
  }
  return "";
}

// The files the rehearsal says the chain rewrites, renames or removes, and
// those it creates.
migrate::BackupRequest RequestFrom(OverlayDisk& overlay, const migrate::BoardPlace& place) {
  migrate::BackupRequest request;
  request.board = place;
  overlay.ForEachChange([&](const OverlayDisk::Change& change) {
    const std::string path(change.path);
    const bool wasFile = change.before.kind == EntryKind::Regular;
    const bool isFile = change.after.kind == EntryKind::Regular;
    if (wasFile && (change.written || !change.renamedTo.empty() || !isFile ||
                    change.before.ownerWritable != change.after.ownerWritable))
      request.changed.push_back({path, path});
    if (!wasFile && isFile) request.created.push_back({path, path});
    // A file renamed onto a name that held another is both.
    if (wasFile && isFile && !change.renamedFrom.empty() && change.renamedFrom != change.path)
      request.changed.push_back({path, path});
  });
  return request;
}

// The dry run's line on the backup: its space against the space free
// where it would go.
std::string BackupSpaceLine(Disk& real, const migrate::BoardPlace& place, const std::string& given,
                            const migrate::BackupRequest& request) {
  std::vector<std::int64_t> sizes;
  for (const migrate::BoardFile& file : request.changed) sizes.push_back(real.Look(file.hostPath).size);
  const std::int64_t needed =
      migrate::SpaceForBackup(sizes, 4096, 1 + static_cast<std::int64_t>(place.drives.size()));
  std::string where;
  if (!given.empty()) {
    where = given;
    if (real.Look(where).kind != EntryKind::Directory) where = where.substr(0, where.find_last_of('/') + 1);
    if (where.empty()) where = ".";
  } else {
    const std::vector<std::string> parents = migrate::DefaultBackupParents(place);
    if (!parents.empty()) where = parents.front();
  }
  std::string line = "The backup would take " + std::to_string(needed) + " bytes (" +
                     std::to_string(request.changed.size()) + " files)";
  std::int64_t free = 0;
  if (where.empty() || real.FreeSpace(where, &free) != 0) return line + "; where it would go is unknown.\n";
  line.append(" in ")
      .append(where)
      .append(", where ")
      .append(std::to_string(free))
      .append(" bytes are free.\n");
  if (free < needed) line += "Warning: the backup does not fit there; the migration would be refused.\n";
  return line;
}

struct Migration {
  const MigrateCommandLine& line;
  Console& console;
  Report& report;
  RealDisk& real;
  const ProgramEnvironment& environment;
  const volatile std::sig_atomic_t* breakFlag;
};

int RestoreFrom(BoardDisk& disk, const std::string& directory, Report& report) {
  // Further breaks are held off: the restore runs to its end.
  disk.EndOnBreak(nullptr);
  const migrate::RestoreOutcome outcome = migrate::Restore(disk, directory);
  for (const std::string& line : outcome.lines) report.Line(line);
  if (outcome.status == migrate::RestoreStatus::CouldNotFinish) {
    report.Error("xbd-migrate: the restore could not finish: " + std::to_string(outcome.left.size()) +
                 " file(s) are not as backed up; the backup stays in " + directory + ".");
    for (const std::string& left : outcome.left) report.Error("  left: " + left);
    return 3;
  }
  if (outcome.status != migrate::RestoreStatus::NoBackup) migrate::MarkRunOver(disk, directory);
  return outcome.status == migrate::RestoreStatus::NoBackup ? 1 : 0;
}

int Migrate(Migration& m) {
  Report& report = m.report;
  const migrate::BoardPlace place =
      migrate::PlaceOfBoard(m.real, m.real.CurrentDirectory(), m.environment.drives);

  // The plan.
  const stage::BoardFiles files = stage::ListBoardFiles(place.mainDirectory);
  const stage::StageEvidence evidence = stage::GatherStageEvidence(place.mainDirectory, files);
  const stage::StageReport judged = stage::JudgeStage(files, evidence);
  const stage::MigrationPlan plan = stage::PlanMigration(judged, m.line.target, m.line.hashuser);
  report.Plan(judged, plan);
  if (!plan.refusal.empty()) return report.End(1, "xbd-migrate: " + plan.refusal);
  if (!plan.hashUserUndecided.empty())
    // The plan's lines above say why, but for a JSON object.
    return report.End(1,
                      "xbd-migrate: " + std::string(m.line.json ? plan.hashUserUndecided + " " : "") +
                          "Give --hashuser yes or --hashuser no (see \"Migrating a board\" in the README). "
                          "Nothing was changed.");
  if (plan.steps.empty())
    return report.End(0,
                      std::string("Nothing to do: the board is at ") + stage::TargetName(plan.target) + ".");

  // The rehearsal: the whole chain over one overlay.
  RealDisk spill(true);
  OverlayDisk::Options options = RehearsalOptions(spill, m.environment, m.console);
  // Out of room, the rehearsal's program ends as on a full disk, and so
  // the rehearsal, with nothing changed.
  options.outOfRoom = [] { throw ProgramEnd{101, ""}; };
  // Both end before the backup: the new contents that the overlay spilled
  // lie on the host's temporary directory, which may share its file system
  // with the board, whose syncs would then write them out too.
  std::optional<OverlayDisk> overlayKept(std::in_place, m.real, spill, options);
  std::optional<BoardDisk> rehearsalKept(std::in_place, *overlayKept, m.environment.faults);
  OverlayDisk& overlay = *overlayKept;
  BoardDisk& rehearsal = *rehearsalKept;
  rehearsal.drives() = m.environment.drives;
  rehearsal.EndOnBreak(m.breakFlag);
  std::vector<Snapshot> expected;
  ChainOptions rehearse;
  rehearse.keepCompletedScreens = false;
  rehearse.after = [&](const ProgramOutcome&) {
    expected.push_back(SnapshotOf(overlay, expected.empty() ? nullptr : &expected.back()));
    return true;
  };
  const std::vector<ProgramOutcome> rehearsed = RunChain(rehearsal, m.console, plan, rehearse);
  rehearsal.EndOnBreak(nullptr);
  rehearsal.caches().dosNames = DosNameCache{};
  for (const ProgramOutcome& outcome : rehearsed) report.Outcome("rehearsal", outcome);
  if (rehearsed.size() != plan.steps.size() || !Completed(rehearsed.back())) {
    const ProgramOutcome& failed = rehearsed.back();
    report.Screen(failed.screen, /*backupMade=*/false);
    report.Summary(RehearsalSummary(overlay, m.environment.drives));
    ReportToEnvironment(m.environment, rehearsal, m.real);
    const bool broken = *m.breakFlag != 0;
    std::string line = "xbd-migrate: the rehearsal stopped at " + failed.program + " (status " +
                       std::to_string(failed.status) + "): the migration would fail there.";
    if (failed.screen.find("Hash the passwords again?") != std::string::npos)
      line +=
          " Every password looks hashed already: give --hashuser no, or --hashuser again to hash them "
          "once more.";
    return report.End(broken ? 255 : 1, line + " Nothing was changed.");
  }

  migrate::BackupRequest request = RequestFrom(overlay, place);
  if (m.line.dryRun) {
    std::string summary = RehearsalSummary(overlay, m.environment.drives);
    summary += BackupSpaceLine(m.real, place, m.line.backup, request);
    report.Summary(summary);
    ReportToEnvironment(m.environment, rehearsal, m.real);
    return report.End(0, "The rehearsal of the migration to " + std::string(stage::TargetName(plan.target)) +
                             " ran to its end. Nothing was changed.");
  }

  if (report.WantsRunSummary()) report.Summary(RehearsalSummary(overlay, m.environment.drives));

  // The backup, on the real disk, numbered on from the rehearsal.
  BoardDisk board(m.real, m.environment.faults);
  board.drives() = m.environment.drives;
  board.ContinueCountFrom(rehearsal);
  rehearsalKept.reset();
  overlayKept.reset();
  auto endWith = [&](int status, const std::string& line) {
    ReportToEnvironment(m.environment, board, m.real);
    return report.End(status, line);
  };
  const migrate::BackupDirectory directory =
      m.line.backup.empty() ? migrate::MakeDefaultBackupDirectory(board, place, std::time(nullptr))
                            : migrate::UseGivenBackupDirectory(board, place, m.line.backup);
  if (!directory.refusal.empty())
    return endWith(1, "xbd-migrate: " + directory.refusal + " Nothing was changed.");
  request.directory = directory.path;
  report.Backup(directory.path);
  const migrate::BackupOutcome backup = migrate::MakeBackup(board, request);
  if (backup.status != migrate::BackupStatus::Made) return endWith(1, "xbd-migrate: " + backup.message);
  if (*m.breakFlag != 0)
    return endWith(255, "xbd-migrate: stopped by Ctrl-C before any change. Nothing was changed.");
  if (int failed = migrate::MarkRunStarted(board, directory.path))
    return endWith(1, "xbd-migrate: the backup's RUN marker cannot be written (code " +
                          std::to_string(failed) + "). Nothing was changed.");

  // The run, compared program by program with the rehearsal.
  board.EndOnBreak(m.breakFlag);
  std::string log;
  std::string stop;
  ChainOptions run;
  run.showScreens = !m.line.json;
  std::size_t done = 0;
  run.after = [&](const ProgramOutcome& outcome) {
    const std::string differs = DifferenceFrom(m.real, expected[done]);
    ++done;
    if (!differs.empty()) stop = outcome.program + " left " + differs + " other than its rehearsal did";
    return differs.empty() && *m.breakFlag == 0;
  };
  const std::vector<ProgramOutcome> ran = RunChain(board, m.console, plan, run);
  // A break ends the programs, not what the command does about it.
  board.EndOnBreak(nullptr);
  for (const ProgramOutcome& outcome : ran) {
    report.Outcome("run", outcome);
    log += outcome.screen;
  }
  migrate::WriteTextFile(board, directory.path + "/" + kLogName, log);
  const bool broken = *m.breakFlag != 0;
  if (stop.empty() && !ran.empty() && !Completed(ran.back()))
    stop = ran.back().program + " ended with status " + std::to_string(ran.back().status) +
           (broken ? " (Ctrl-C)" : "") + ", its rehearsal with 0";
  if (stop.empty() && broken) stop = "a Ctrl-C";
  if (stop.empty() && ran.size() != plan.steps.size()) stop = "the run did not reach its end";

  // The check that the board stands at the target.
  if (stop.empty()) {
    const stage::BoardFiles after = stage::ListBoardFiles(place.mainDirectory);
    const stage::StageEvidence afterEvidence = stage::GatherStageEvidence(place.mainDirectory, after);
    if (std::string why; !ReachedTarget(stage::JudgeStage(after, afterEvidence), afterEvidence, plan, &why))
      stop = "the check after the run found " + why;
  }
  if (!stop.empty()) {
    report.Error("xbd-migrate: the migration stopped: " + stop + ". Putting the board back from " +
                 directory.path + ".");
    const int restored = RestoreFrom(board, directory.path, report);
    if (restored == 3)
      return endWith(3, "xbd-migrate: the board is NOT as it was; run xbd-migrate --restore " +
                            directory.path + " once the cause is mended.");
    return endWith(broken ? 255 : 1, "xbd-migrate: the board was restored from " + directory.path + ".");
  }

  // Past the check nothing undoes the migration: a failure is a warning.
  if (int failed = migrate::MarkRunOver(board, directory.path))
    report.Error("xbd-migrate: warning: the backup's RUN marker could not be removed (code " +
                 std::to_string(failed) + "); the board is migrated.");
  return endWith(0, std::string("The board is at ") + stage::TargetName(plan.target) +
                        ". The backup stays in " + directory.path + ".");
}

int RunXbdMigrate(ProgramRun& run) {
  Console& console = run.console();
  const MigrateCommandLine line = ReadMigrateCommandLine(console, run.argc(), run.argv());
  const volatile std::sig_atomic_t* breakFlag = CatchBreaks();
  const ProgramEnvironment& environment = run.environment();
  RealDisk real(environment.skipSync);
  Report report(console, line.json);
  if (!line.restore.empty()) {
    BoardDisk disk(real, environment.faults);
    disk.drives() = environment.drives;
    const int status = RestoreFrom(disk, line.restore, report);
    ReportToEnvironment(environment, disk, real);
    return report.End(status, "");
  }
  Migration migration{line, console, report, real, environment, breakFlag};
  return Migrate(migration);
}

}  // namespace
}  // namespace xbd::migration

int main(int argc, char** argv) {
  xbd::StartProgram();
  return xbd::RunTool(argc, argv, xbd::migration::RunXbdMigrate);
}
