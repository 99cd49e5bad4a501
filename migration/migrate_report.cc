/*
 * Tells the user how a migration or a restore goes, as text while it runs or as one JSON object at
 * its end. The calls record what they are told in both modes, and in text mode most also write it
 * at once. End adds the last line, then builds the object from those records, so it has to be the
 * last call.
 */
#include "migration/migrate_report.h"

#include <cstdio>

#include "inspect/records_json.h"
#include "records/console.h"

namespace xbd::migration {
using inspect::JsonString;

namespace {

// The console's pending screen goes out first and the stream is flushed after, so that program
// screens, standard output and standard error keep their order on a shared terminal.
void Put(Console& console, std::FILE* stream, const std::string& text) {
  console.FlushScreen();
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

// An empty list gives "[]"; a comma goes before each item but the first.
std::string JsonList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i != 0) out += ',';
    out += JsonString(items[i]);
  }
  return out + "]";
}

}  // namespace

void Report::Plan(const stage::StageReport& report, const stage::MigrationPlan& plan) {
  // Recorded before the early return below, so that the JSON object names stage and target for a
  // refused plan too.
  stage_ = stage::StageCode(report.stage);
  target_ = stage::TargetName(plan.target);
  steps_ = plan.steps;
  // A refusal and a nothing to do are the command's last line.
  if (json_ || !plan.refusal.empty() || plan.steps.empty()) return;
  Put(console_, stdout,
      std::string("The board is at ") + stage::StageName(report.stage) + ".\n" + stage::FormatPlan(plan));
}

void Report::Outcome(const std::string& phase, const ProgramOutcome& outcome) {
  outcomes_.push_back({phase, outcome.program, outcome.status});
}

void Report::Screen(const std::string& screen, bool backupMade) {
  if (json_ && backupMade) return;
  Put(console_, json_ ? stderr : stdout, screen);
}

void Report::Summary(const std::string& summary) {
  summary_ = summary;
  if (!json_) Put(console_, stderr, summary);
}

void Report::Backup(const std::string& directory) {
  backup_ = directory;
  // Before the first change, also with --json: a migration killed after
  // it is one --restore of this directory away from the board as it was.
  const std::string line = "The backup goes to " + directory + ".";
  // With --json the call to Line below merely records, so the directory is written here, on
  // standard error, which leaves standard output to the object.
  if (json_) Put(console_, stderr, line + "\n");
  Line(line);
}

void Report::Line(const std::string& line) {
  lines_.push_back(line);
  if (!json_) Put(console_, stdout, line + "\n");
}

void Report::Error(const std::string& line) {
  messages_.push_back(line);
  if (!json_) Put(console_, stderr, line + "\n");
}

// An empty `line` adds nothing, as after a restore, whose lines are already told. Otherwise it
// passes through Line or Error before the object is built, and so appears in its "lines" or
// "messages".
int Report::End(int status, const std::string& line) {
  if (!line.empty()) {
    if (status == 0)
      Line(line);
    else
      Error(line);
  }
  if (!json_) return status;
  // After a restore no plan was recorded: stage and target are "" and the plan is [].
  std::string out = "{\"stage\":" + JsonString(stage_) + ",\"target\":" + JsonString(target_) + ",\"plan\":[";
  for (std::size_t i = 0; i < steps_.size(); ++i)
    out += std::string(i != 0 ? ",{" : "{") + "\"program\":" + JsonString(steps_[i].name) +
           ",\"reason\":" + JsonString(steps_[i].reason) + "}";
  out += "],\"outcomes\":[";
  for (std::size_t i = 0; i < outcomes_.size(); ++i)
    out += std::string(i != 0 ? ",{" : "{") + "\"phase\":" + JsonString(outcomes_[i].phase) +
           ",\"program\":" + JsonString(outcomes_[i].program) +
           ",\"status\":" + std::to_string(outcomes_[i].status) + "}";
  out += "],\"summary\":" + JsonString(summary_) + ",\"backup\":" + JsonString(backup_) +
         ",\"lines\":" + JsonList(lines_) + ",\"messages\":" + JsonList(messages_) +
         ",\"status\":" + std::to_string(status) + "}\n";
  Put(console_, stdout, out);
  return status;
}

}  // namespace xbd::migration
