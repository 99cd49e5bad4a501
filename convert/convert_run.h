// ConvertRun: the parts of one run of CONVERT that every step may reach.
// The driver makes one at the start of a run and hands it to every step;
// what a step gives the steps after it (the board's paths, whether MSG.XBD
// is complete) it returns instead. Nothing of it is kept between runs, and
// a test makes a fresh one for each case.
#pragma once

#include <cstdint>

#include "convert/convert_log.h"
#include "convert/look_up_user_name.h"
#include "convert/run_registry.h"

namespace xbd::convert {

struct ConvertRun {
  ConvertRun(BoardDisk& disk, Console& console)
      : disk(disk), console(console), log(disk, console), files(disk), userNames(disk, log) {}

  // Where the board's files are: every file of the run is reached through it.
  BoardDisk& disk;

  // The screen of the run: its fixed screens, the progress counter, the
  // log's lines and the one question.
  Console& console;

  // CONVERT.LOG and the error count.
  ConvertLog log;

  // 0 when the last shell command could be carried out at all.
  std::uint16_t ShellLaunchCode = 0;

  // True once the shell command that copies MSG.XBD has copied it from the
  // message directory into the main directory in this run; the one that
  // deletes the message directory's MSG.XBD acts only then, so that the
  // only converted message area file is never lost.
  bool messageAreaFileCopied = false;

  // The files that this run produced, converted and tried.
  RunRegistry files;

  // The user names of Primary.ndx: the index is named before the first
  // step and read at the first lookup (see look_up_user_name.h).
  UserNames userNames;
};

}  // namespace xbd::convert
