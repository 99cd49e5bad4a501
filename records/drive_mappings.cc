/*
 * Stores and looks up host roots by upper-cased letter, so 'd' finds 'D'.
 */
#include "records/drive_mappings.h"

#include <utility>

namespace xbd {

void DriveMappings::Map(char letter, std::string root) {
  if (root.empty())
    roots_.erase(Upper(letter));
  else
    roots_[Upper(letter)] = std::move(root);
}

const char* DriveMappings::Of(char letter) const {
  const auto found = roots_.find(Upper(letter));
  // Remapping or unmapping the letter invalidates this pointer.
  return found == roots_.end() ? nullptr : found->second.c_str();
}

}  // namespace xbd
