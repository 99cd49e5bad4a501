// The shape of every conversion step: log it, keep the old file under its
// ".225" name, and let the step's record converter write the file anew.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "convert/convert_run.h"
#include "convert/resolved_name.h"

namespace xbd::convert {

// fileName: the file's usual name, which the converter creates anew in the
// new layout. oldName: the name the old file was just renamed to, which the
// converter reads. A converter may carry what else it needs (the subject
// of a door table, where a header file's area date goes).
using RecordConverter =
    std::function<void(ConvertRun& run, const std::string& fileName, const std::string& oldName)>;

// One conversion step: its subject (the step code), the two names of its
// file, and its converter.
struct Step {
  LogSubject subject;
  std::string fileName;
  std::string oldName;
  RecordConverter converter;
};

// Logs an empty line and "Renaming <fileName> --> <oldName>" (two empty
// lines for step code 100), renames through RenameReplacing and, when that
// succeeds, writes "Converting records" and calls the converter; otherwise
// logs "File not found!!" under the step code (counted).
void RenameAndConvert(ConvertRun& run, const Step& step);
// The same for a step whose fileName is resolved already.
void RenameAndConvert(ConvertRun& run, const Step& step, const ResolvedName& file);

// Renames a closed file, first removing a file of the target name that an
// earlier run left, but only when it holds the same bytes as the file (the
// board was restored from the same backup): any other is kept, logged as
// "<toName> is kept: it differs from <fromName>.", and the rename fails. A
// target that this same run produced is never removed either. True on
// success.
bool RenameReplacing(ConvertRun& run, const ResolvedName& from, const ResolvedName& to);

}  // namespace xbd::convert
