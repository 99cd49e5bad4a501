#include "suite/run_judgement.h"

namespace xbd::testing {
namespace {

constexpr char kSuccessScreen[] = "Conversion complete.";

bool Shows(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

bool ShowsStopMessage(const ProgramCase& program, const std::string& screen) {
  for (const std::string& message : program.stopMessages)
    if (Shows(screen, message)) return true;
  return false;
}

bool MayDifferWhenQuiet(const ProgramCase& program, const std::string& path) {
  return program.mayDifferWhenQuiet && program.mayDifferWhenQuiet(path);
}

// A run that reported nothing wrong did what the clean run did: the same
// files with the same bytes, apart from those the program may leave
// otherwise without saying so.
std::string QuietRunDifference(const ProgramCase& program, const BoardTree& original, const CleanRun& clean,
                               const BoardTree& after, int injectedCode) {
  // A moved file may still (or also) lie where it came from.
  const Bytes* movedHere = program.movedTo ? FindFolded(clean.after, program.movedTo) : nullptr;
  const Bytes* leftThere = program.movedFrom ? FindFolded(after, program.movedFrom) : nullptr;
  const bool leftBehind = movedHere && leftThere && *leftThere == *movedHere;
  for (const auto& [path, bytes] : clean.after) {
    if (MayDifferWhenQuiet(program, path)) continue;
    auto found = after.find(path);
    if (found != after.end() && found->second == bytes) continue;
    if (leftBehind && movedHere == &bytes) continue;
    // A file that "is not there" (code 2) is passed over silently.
    auto old = original.find(path);
    if (program.passesOverMissingFiles && injectedCode == 2 && found != after.end() &&
        old != original.end() && found->second == old->second)
      continue;
    return path + (found == after.end() ? " is missing" : " differs from a clean run's");
  }
  for (const auto& [path, bytes] : after)
    if (!MayDifferWhenQuiet(program, path) && !clean.after.count(path) &&
        !(leftBehind && leftThere == &bytes))
      return path + " is not left by a clean run";
  return "";
}

}  // namespace

std::string EndedByItself(const RunResult& run) {
  if (run.timedOut) return "did not end (timeout)";
  if (run.signaled) return "killed by signal " + std::to_string(run.status - 128);
  if (Shows(run.out, "Sanitizer") || Shows(run.out, "runtime error:")) return "sanitizer report";
  return "";
}

std::string JudgeFaultyRun(const ProgramCase& program, const BoardTree& original, const CleanRun& clean,
                           const RunResult& run, const BoardTree& after, int injectedCode) {
  if (std::string ending = EndedByItself(run); !ending.empty()) return ending;
  if (std::string lost = LostBytes(program, original, after); !lost.empty()) return lost;
  const bool converting = std::string(program.program) == "xbd-convert";

  const int reported = FailureReportCode(run.out);
  if (reported >= 0) {
    if (Shows(run.out, kSuccessScreen)) return "failure report after the success screens";
    if (run.status != (reported & 0xFF)) return "exit status is not the reported code";
    return "";
  }
  if (ShowsStopMessage(program, run.out)) {
    // A script must learn that the step was not done: CONVERT counts its
    // errors in its status, the other programs end with 1.
    if (run.status == 0) return "a stop message with status 0";
    if (!converting && run.status != 1) return "a stop message with a status other than 1";
    if (Shows(run.out, kSuccessScreen)) return "an error shown next to the success screens";
    return "";
  }
  if (run.status != clean.run.status) return "another exit status without a word of why";
  if (std::string difference = QuietRunDifference(program, original, clean, after, injectedCode);
      !difference.empty())
    return "a run that reported nothing wrong left " + difference;
  return "";
}

}  // namespace xbd::testing
