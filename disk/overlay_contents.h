// The bytes of one file as the overlay disk sees them: the base file's, in
// the chunks the overlay has not written, and the overlay's own in the
// chunks it has, held in memory or in spill slots (overlay_spill.h). A
// file the overlay creates or empties has no base bytes at all.
//
// Copying on write a chunk at a time keeps an append to a large log, or
// the rewrite of a few records in a large file, from copying the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "disk/disk.h"
#include "disk/overlay_spill.h"

namespace xbd {

class OverlayContents {
 public:
  static constexpr std::size_t kChunkSize = SpillSlots::kSlotSize;

  // Where the bytes that the overlay has not written come from: the base
  // file, open for reading, or no handle when the file has no base bytes.
  class Base {
   public:
    Base() = default;
    Base(Disk& disk, FileHandle handle) : disk_(&disk), handle_(handle) {}
    Disk* disk() const { return disk_; }
    FileHandle handle() const { return handle_; }

   private:
    Disk* disk_ = nullptr;
    FileHandle handle_ = -1;
  };

  // A file with `baseSize` bytes of the base file's, or a new empty one.
  explicit OverlayContents(std::int64_t baseSize = 0) : size_(baseSize), baseSize_(baseSize) {}

  std::int64_t size() const { return size_; }
  // Whether reading may need the base file.
  bool needsBase() const { return baseSize_ > 0; }
  // The bytes held in memory now.
  std::size_t inMemory() const { return inMemory_; }
  // Whether what is written goes to spill slots.
  bool spilled() const { return spilled_; }
  // Whether the base's bytes were thrown away (a create over the file).
  bool cleared() const { return cleared_; }

  // Whether the bytes are still those of the base file they began as,
  // reading only the chunks written: 0, or 5 when a read fails.
  int SameAsBase(const Base& base, SpillSlots& spill, bool* same);
  // Up to `size` bytes at `offset`, fewer at the end: 0, or 5 when a base
  // or spill read fails.
  int Read(const Base& base, SpillSlots& spill, std::int64_t offset, void* data, std::size_t size,
           std::size_t* done);
  // All the bytes at `offset`: 0, or the code of a base or spill read (5)
  // that failed; *done tells how many were taken. What no spill place
  // takes stays in memory.
  int Write(const Base& base, SpillSlots& spill, std::int64_t offset, const void* data, std::size_t size,
            std::size_t* done);
  // Empties the file: no base bytes, no chunks.
  void Clear(SpillSlots& spill);
  // Moves the chunks held in memory to spill slots, and every chunk
  // written later goes there at once: 0, or 101 when the spill disk fails
  // (the chunks not moved stay in memory, and nothing is lost).
  int Spill(SpillSlots& spill);
  // Gives the spill slots back.
  void Release(SpillSlots& spill) { Clear(spill); }

 private:
  struct Chunk {
    bool written = false;
    std::int64_t slot = -1;  // in a spill slot, else in `bytes`
    std::size_t length = 0;  // bytes held; the rest of the chunk reads as zeros
    std::vector<char> bytes;
  };

  // The chunk's bytes from the base, into memory or a slot, before its
  // first write.
  int Take(const Base& base, SpillSlots& spill, std::size_t index);
  int PutIn(SpillSlots& spill, Chunk& chunk, std::size_t at, const char* data, std::size_t size);
  int BringBack(SpillSlots& spill, Chunk& chunk);
  int ReadBase(const Base& base, std::int64_t offset, char* data, std::size_t size) const;

  std::int64_t size_ = 0;
  std::int64_t baseSize_ = 0;  // the bytes below this that no chunk holds are the base's
  std::vector<Chunk> chunks_;  // by index; those not written read through
  std::size_t inMemory_ = 0;
  bool spilled_ = false;
  bool cleared_ = false;
};

}  // namespace xbd
