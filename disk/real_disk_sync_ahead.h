// SyncAhead: the real disk's syncs of files whose writing is done, made on
// a thread of its own while the program goes on writing the next ones.
//
// A sync costs more than writing the bytes out: after the write-back of
// 300 MB has reached the disk, the disk still takes about 0.23 s to put it
// on stable storage (the flush that fsync and syncfs end with), and the
// program waits for all of it at its one sync at the end. Synced ahead,
// that flush runs while the program converts the next files, and the last
// sync waits only for what was written since the one before (figures:
// RealDisk::StartWriteBack).
//
// The syncs ahead promise nothing and report nothing on their own: the
// program's own sync of each file system still decides, and it fails when
// a sync ahead of that file system failed (a write-back error is told to
// the first sync that asks, which may have been one made ahead).
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace xbd {

class SyncAhead {
 public:
  static constexpr std::int64_t kBytesPerSync = 32 << 20;

  // A sync is asked for once files of `bytes` in all have been written
  // since the last. `sync` stands in for the host's syncfs (a test's); it
  // is given a descriptor of the file system and returns 0 on success.
  explicit SyncAhead(std::int64_t bytes = kBytesPerSync, std::function<int(int fd)> sync = nullptr)
      : bytesPerSync_(bytes), sync_(std::move(sync)) {}

  // Each sync commits the file system's journal besides the flush, and a
  // commit holds up the program's next changes of names and sizes: a sync
  // after every file of the benchmark's board (650 of them) made the run
  // slower than none. Medians of 5 interleaved runs, sync included, with
  // the usual names / names of every length: no syncs ahead 0.674 / 0.709
  // s; one after every file 0.839 / 0.781 s; one per 8 MiB 0.513 / 0.498
  // s; per 32 MiB 0.506 / 0.493 s; per 64 MiB 0.518 / 0.514 s; per 128
  // MiB 0.563 / 0.594 s. The last sync waits for up to this much.
  // Stops the thread after the sync under way; files not synced yet are
  // left to the program's own sync.
  ~SyncAhead();
  SyncAhead(const SyncAhead&) = delete;
  SyncAhead& operator=(const SyncAhead&) = delete;

  // The file of the open descriptor `fd` is written and about to be
  // closed: its file system is synced soon. The thread starts at the first
  // file, with every signal blocked, so that Ctrl-C still reaches the
  // program's own thread; where no thread can be made there are no syncs
  // ahead. A sync covers every file of its file system,
  // closed ones too, so one duplicate of a descriptor per file system
  // waits for the next sync, however many files are closed meanwhile: the
  // program's own opens never run short of descriptors. A descriptor that
  // cannot be duplicated is passed over.
  void Written(int fd);

  // Waits for the syncs ahead under way and asked for, so that the
  // program's own sync after it finds only the rest; true when none of
  // them failed on the file system of `device`.
  bool Settle(dev_t device);

 private:
  void Run();
  void Start();

  const std::int64_t bytesPerSync_;
  std::function<int(int fd)> sync_;
  std::int64_t unsynced_ = 0;  // bytes of the files written since the last sync asked for
  std::mutex mutex_;
  std::condition_variable asked_;    // a file was written, or the end
  std::condition_variable settled_;  // nothing asked for and nothing under way
  std::map<dev_t, int> written_;     // a duplicated descriptor per file system to sync
  bool syncing_ = false;
  bool stopping_ = false;
  std::set<dev_t> failed_;  // file systems whose sync ahead failed
  std::thread thread_;
};

}  // namespace xbd
