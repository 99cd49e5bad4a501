/*
 * Keeps, by host file key, what the run has produced, converted and tried, so two spellings of one
 * file count as one. A name that reaches no host file is left out of the first two records but
 * still counts as tried, under its "?" key.
 */
#include "convert/run_registry.h"

namespace xbd::convert {
namespace {

void Note(std::map<std::string, std::string>& files, const ResolvedName& name) {
  // emplace leaves an existing entry alone: a file noted as "User.xbd" and again as "USER.XBD"
  // stays listed as "User.xbd".
  if (name.reachesHostFile) files.emplace(name.key, name.dosName);
}

bool Holds(const std::map<std::string, std::string>& files, const ResolvedName& name) {
  return name.reachesHostFile && files.count(name.key) != 0;
}

}  // namespace

void RunRegistry::NoteProduced(const ResolvedName& name) { Note(produced_, name); }
bool RunRegistry::ProducedThisRun(const ResolvedName& name) const { return Holds(produced_, name); }

void RunRegistry::NoteConverted(const std::string& dosName) {
  Note(converted_, ResolveName(*disk_, dosName));
}
bool RunRegistry::ConvertedThisRun(const ResolvedName& name) const { return Holds(converted_, name); }

void RunRegistry::NoteTried(const ResolvedName& name) { tried_.insert(name.key); }
bool RunRegistry::TriedThisRun(const ResolvedName& name) const { return tried_.count(name.key) != 0; }

std::vector<std::string> RunRegistry::ConvertedNames() const {
  std::vector<std::string> names;
  for (const auto& [key, dosName] : converted_) names.push_back(dosName);
  return names;
}

}  // namespace xbd::convert
