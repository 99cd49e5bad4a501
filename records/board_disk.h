// BoardDisk: the disk as the record layer sees it. It holds the host's disk
// (disk/disk.h: a RealDisk, a MemoryDisk, a rehearsal's OverlayDisk) and
// what the record and text files, the DOS names, COPY and the syncs keep
// of it between calls (board_disk_caches.h): so that it lives and dies
// with the disk it describes and no program keeps it in a global.
//
// It numbers the file operations of a run from 1 (each operation of a
// record or text file, each COPY, rename, delete and sync counts once:
// Begin) and fails the planned one with the planned code before it
// changes anything. It can also keep the kind of every operation
// (FileOperation), so that a sweep can fail each one with the codes that
// its kind meets.
#pragma once

#include <climits>
#include <csignal>
#include <cstdint>
#include <string>

#include "disk/disk.h"
#include "records/board_disk_caches.h"
#include "records/drive_mappings.h"
#include "records/file_operation.h"

namespace xbd {

class BoardDisk {
 public:
  struct FaultPlan {
    std::int64_t failAt = 0;  // the operation that fails, 0 for none
    int code = 0;             // with this code
    bool listKinds = false;   // keep the kind of every operation
  };

  explicit BoardDisk(Disk& host) : BoardDisk(host, FaultPlan()) {}
  BoardDisk(Disk& host, FaultPlan plan) : host_(host), plan_(plan), nextNotable_(FirstNotable(plan)) {}
  BoardDisk(const BoardDisk&) = delete;
  BoardDisk& operator=(const BoardDisk&) = delete;

  // The host operations, which only the record layer's own calls begin.
  Disk& host() { return host_; }

  // Every file operation of the record and text files, of COPY and of a
  // sync begins here, before it changes anything: 0 to go on, or the code
  // it must fail with.
  //
  // Inline, and a count until the next operation that needs more (Notable):
  // a conversion makes millions of operations, and a virtual call for each
  // cost 0.02 to 0.03 s of 0.35 s on the benchmark board (without its sync).
  int Begin(FileOperation operation) {
    if (BreakRequested()) EndOnBreak();
    if (++operations_ < nextNotable_) return 0;
    return Notable(operation);
  }

  // A program run in xbd-migrate's process ends at its next file
  // operation once `flag` is set (by the command's Ctrl-C handler), with
  // status 255 and nothing more done; nullptr holds breaks off again.
  void EndOnBreak(const volatile std::sig_atomic_t* flag) { breakFlag_ = flag; }
  // A break was asked for while this disk ends on one.
  bool BreakRequested() const { return breakFlag_ != nullptr && *breakFlag_ != 0; }

  // Numbers the operations on from where `before` stopped, with its kinds:
  // the disks of one migration (its rehearsal's overlay, the real disk)
  // count in one sequence, which the fault plan numbers.
  void ContinueCountFrom(const BoardDisk& before) {
    operations_ = before.operations_;
    kinds_ = before.kinds_;
    nextNotable_ = plan_.listKinds ? operations_ + 1 : plan_.failAt > operations_ ? plan_.failAt : INT64_MAX;
  }
  // The operations begun so far, and their kinds when the plan lists them.
  std::int64_t operations() const { return operations_; }
  const std::string& kinds() const { return kinds_; }

  BoardDiskCaches& caches() { return caches_; }

  // The drive letters of the board's DOS names; none until the program's
  // environment (or a test) maps them.
  DriveMappings& drives() { return drives_; }
  const DriveMappings& drives() const { return drives_; }

 private:
  static std::int64_t FirstNotable(const FaultPlan& plan) {
    if (plan.listKinds) return 1;
    return plan.failAt > 0 ? plan.failAt : INT64_MAX;
  }
  // The planned failure, and each operation while the kinds are listed;
  // the operations between only count.
  int Notable(FileOperation operation);
  [[noreturn]] static void EndOnBreak();

  Disk& host_;
  FaultPlan plan_;
  const volatile std::sig_atomic_t* breakFlag_ = nullptr;
  std::int64_t operations_ = 0;
  std::int64_t nextNotable_;
  std::string kinds_;
  BoardDiskCaches caches_;
  DriveMappings drives_;
};

}  // namespace xbd
