/*
 * Written adds up file sizes on the caller's thread and leaves a duplicated descriptor per device
 * in a map; one worker takes the whole map and syncs it with the mutex released. While the worker
 * lives, that mutex guards the map, the flags and the failures. Settle waits for an empty map and
 * an idle worker.
 */
#include "disk/real_disk_sync_ahead.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace xbd {

SyncAhead::~SyncAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  asked_.notify_one();
  if (thread_.joinable()) thread_.join();
  for (const auto& [device, fd] : written_) ::close(fd);
}

void SyncAhead::Written(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    unsynced_ += st.st_size;
    // The count keeps growing while a descriptor waits, so the next file after the worker takes it
    // may ask at once.
    if (unsynced_ < bytesPerSync_ || stopping_ || written_.count(st.st_dev) != 0) return;
    unsynced_ = 0;
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    written_.emplace(st.st_dev, copy);
    if (!thread_.joinable()) Start();
  }
  asked_.notify_one();
}

void SyncAhead::Start() {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  // A new thread inherits its creator's mask, so the signals are blocked before it exists.
  pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the program's own syncs do it all.
    stopping_ = true;
    for (const auto& [device, fd] : written_) ::close(fd);
    written_.clear();
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool SyncAhead::Settle(dev_t device) {
  std::unique_lock<std::mutex> lock(mutex_);
  settled_.wait(lock, [this] { return stopping_ || !thread_.joinable() || (written_.empty() && !syncing_); });
  // Failures are never erased, so one failed sync fails every later Settle for that device.
  return failed_.count(device) == 0;
}

void SyncAhead::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    asked_.wait(lock, [this] { return stopping_ || !written_.empty(); });
    if (stopping_) break;
    // The file systems of the files written while the last sync was
    // under way.
    std::map<dev_t, int> written;
    // Swapping empties written_, so Written can queue the same device again during the sync.
    written.swap(written_);
    syncing_ = true;
    lock.unlock();
    std::set<dev_t> failed;
    for (const auto& [device, fd] : written) {
      if ((sync_ ? sync_(fd) : ::syncfs(fd)) != 0) failed.insert(device);
      ::close(fd);
    }
    lock.lock();
    failed_.insert(failed.begin(), failed.end());
    syncing_ = false;
    if (written_.empty()) settled_.notify_all();
  }
  syncing_ = false;
  settled_.notify_all();
}

}  // namespace xbd
