/*
 * Serves reads and writes of one file by splitting them at chunk boundaries. A write first has
 * Take fill a chunk that was never written, then PutIn lays the new bytes over it; a read picks,
 * chunk by chunk, between what the overlay holds and the base. A chunk marked written hides the
 * base for its whole span, so its base bytes must be in it before the mark is set. The in-memory
 * count follows vector capacity, not length, and each step that moves bytes into or out of memory
 * must adjust it.
 */
#include "disk/overlay_contents.h"

#include <algorithm>
#include <cstring>

#include "disk/result_codes.h"

namespace xbd {
namespace {

// Signed, so that it mixes with file offsets and sizes without turning a negative difference into
// a huge unsigned one.
constexpr auto kChunk = static_cast<std::int64_t>(OverlayContents::kChunkSize);

}  // namespace

// A base file that reads short (something else cut it) reads as zeros.
int OverlayContents::ReadBase(const Base& base, std::int64_t offset, char* data, std::size_t size) const {
  // Tested before the handle: a file without base bytes comes here with no handle and a size of
  // zero, and that must succeed.
  if (size == 0) return code::kOk;
  std::size_t got = 0;
  if (base.disk() == nullptr || base.handle() < 0) return code::kAccessDenied;
  if (int read = base.disk()->ReadAt(base.handle(), offset, data, size, &got)) return read;
  if (got < size) std::memset(data + got, 0, size - got);
  return code::kOk;
}

int OverlayContents::Read(const Base& base, SpillSlots& spill, std::int64_t offset, void* data,
                          std::size_t size, std::size_t* done) {
  *done = 0;
  // An offset at or past the end is no error: it gives zero bytes, as the end of a file does.
  if (offset < 0) return code::kAccessDenied;
  if (offset >= size_) return code::kOk;
  const std::size_t want =
      static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(size), size_ - offset));
  char* out = static_cast<char*>(data);
  const std::int64_t end = offset + static_cast<std::int64_t>(want);
  std::int64_t at = offset;
  while (at < end) {
    const auto index = static_cast<std::size_t>(at / kChunk);
    const std::int64_t chunkStart = static_cast<std::int64_t>(index) * kChunk;
    char* to = out + (at - offset);
    if (index < chunks_.size() && chunks_[index].written) {
      const Chunk& chunk = chunks_[index];
      const std::int64_t stop = std::min(end, chunkStart + kChunk);
      const auto inChunk = static_cast<std::size_t>(at - chunkStart);
      const auto span = static_cast<std::size_t>(stop - at);
      // An offset past what the chunk holds gives 0, not an unsigned wraparound; the memset below
      // then fills the whole span with zeros.
      const std::size_t held = chunk.length > inChunk ? std::min(span, chunk.length - inChunk) : 0;
      if (held > 0) {
        if (chunk.slot >= 0) {
          if (int read = spill.Read(chunk.slot, inChunk, to, held)) return read;
        } else {
          std::memcpy(to, chunk.bytes.data() + inChunk, held);
        }
      }
      std::memset(to + held, 0, span - held);
      at = stop;
      continue;
    }
    // A run of chunks that read through, in one read of the base.
    std::size_t last = index;
    // With chunks of 100 bytes and chunk 2 written, a read of 50 to 450 takes 50 to 200 from the
    // base in one read, 200 to 300 from the chunk, then 300 to 450 in a second read.
    while ((last + 1) * OverlayContents::kChunkSize < static_cast<std::size_t>(end) &&
           !(last + 1 < chunks_.size() && chunks_[last + 1].written))
      ++last;
    const std::int64_t stop = std::min(end, static_cast<std::int64_t>(last + 1) * kChunk);
    // The base may end inside the run, or before it. With a base of 180 bytes, a run from 50 to
    // 200 reads 130 bytes and zeroes 20; a run wholly past the base reads none.
    const std::int64_t fromBase = std::max<std::int64_t>(0, std::min(stop, baseSize_) - at);
    if (int read = ReadBase(base, at, to, static_cast<std::size_t>(fromBase))) return read;
    std::memset(to + fromBase, 0, static_cast<std::size_t>(stop - at - fromBase));
    at = stop;
  }
  *done = want;
  return code::kOk;
}

int OverlayContents::SameAsBase(const Base& base, SpillSlots& spill, bool* same) {
  *same = false;
  // These cases are settled without reading. A file that was cleared answers no even if the same
  // bytes were written back, since its chunks no longer stand over the base.
  if (cleared_ || size_ != baseSize_) return code::kOk;
  std::vector<char> mine(kChunkSize), theirs(kChunkSize);
  for (std::size_t index = 0; index < chunks_.size(); ++index) {
    // A chunk that was not written reads through, so it cannot differ.
    if (!chunks_[index].written) continue;
    const std::int64_t start = static_cast<std::int64_t>(index) * kChunk;
    const auto length = static_cast<std::size_t>(std::min(kChunk, size_ - start));
    std::size_t done = 0;
    if (int read = Read(base, spill, start, mine.data(), length, &done)) return read;
    if (int read = ReadBase(base, start, theirs.data(), length)) return read;
    // A difference is an answer, not a failure: the code is kOk and *same stays false.
    if (std::memcmp(mine.data(), theirs.data(), length) != 0) return code::kOk;
  }
  *same = true;
  return code::kOk;
}

int OverlayContents::Take(const Base& base, SpillSlots& spill, std::size_t index) {
  // Resized before the reference is taken, as growing the vector may move its chunks.
  if (chunks_.size() <= index) chunks_.resize(index + 1);
  Chunk& chunk = chunks_[index];
  const std::int64_t start = static_cast<std::int64_t>(index) * kChunk;
  // With chunks of 100 bytes and a base of 250, chunk 2 takes 50 bytes and chunk 3 takes none.
  const auto fromBase =
      static_cast<std::size_t>(std::max<std::int64_t>(0, std::min(start + kChunk, baseSize_) - start));
  std::vector<char> bytes(fromBase);
  // A failed read returns before the chunk is marked written, so it still reads through and the
  // write can be tried again.
  if (int read = ReadBase(base, start, bytes.data(), fromBase)) return read;
  std::int64_t slot = -1;
  // Spilled, unless no spill place takes it: then in memory.
  if (spilled_ && spill.Take(&slot) == code::kOk) {
    // The slot goes by address, so the number kept is the one Write leaves there, which need not
    // be the one Take gave.
    if (spill.Write(&slot, 0, bytes.data(), fromBase) == code::kOk) {
      chunk.slot = slot;
    } else {
      spill.Give(slot);
      slot = -1;
    }
  }
  if (slot < 0) {
    inMemory_ += bytes.capacity();
    chunk.bytes = std::move(bytes);
  }
  chunk.length = fromBase;
  chunk.written = true;
  return code::kOk;
}

// A spilled chunk back into memory, when no spill place takes its bytes.
int OverlayContents::BringBack(SpillSlots& spill, Chunk& chunk) {
  std::vector<char> bytes(chunk.length);
  // Read before the slot is given back; if this fails, the chunk stays in its slot unchanged.
  if (int read = spill.Read(chunk.slot, 0, bytes.data(), chunk.length)) return read;
  spill.Give(chunk.slot);
  chunk.slot = -1;
  inMemory_ += bytes.capacity();
  chunk.bytes = std::move(bytes);
  return code::kOk;
}

// Bytes into a written chunk; the gap between what it held and `at` is
// zeros, as a hole in a file reads.
int OverlayContents::PutIn(SpillSlots& spill, Chunk& chunk, std::size_t at, const char* data,
                           std::size_t size) {
  const std::size_t end = at + size;
  if (chunk.slot >= 0) {
    int put = code::kOk;
    if (at > chunk.length) {
      std::vector<char> zeros(at - chunk.length, '\0');
      put = spill.Write(&chunk.slot, chunk.length, zeros.data(), zeros.size());
    }
    // The length grows after both writes succeed. If either fails, BringBack copies just the bytes
    // held before, and the code below adds the gap and the new data in memory.
    if (put == code::kOk) put = spill.Write(&chunk.slot, at, data, size);
    if (put == code::kOk) {
      chunk.length = std::max(chunk.length, end);
      return code::kOk;
    }
    if (int back = BringBack(spill, chunk)) return back;
  }
  if (chunk.bytes.size() < end) {
    const std::size_t before = chunk.bytes.capacity();
    // Growing as a vector does, but never past a chunk.
    if (end > before) chunk.bytes.reserve(std::min(kChunkSize, std::max(2 * before, end)));
    chunk.bytes.resize(end, '\0');
    inMemory_ += chunk.bytes.capacity() - before;
  }
  std::memcpy(chunk.bytes.data() + at, data, size);
  chunk.length = std::max(chunk.length, end);
  return code::kOk;
}

// The offset must be zero or more. Chunks skipped by a write far past the end are not made; Read
// gives zeros for them.
int OverlayContents::Write(const Base& base, SpillSlots& spill, std::int64_t offset, const void* data,
                           std::size_t size, std::size_t* done) {
  *done = 0;
  const char* from = static_cast<const char*>(data);
  std::int64_t at = offset;
  const std::int64_t end = offset + static_cast<std::int64_t>(size);
  while (at < end) {
    const auto index = static_cast<std::size_t>(at / kChunk);
    // Taken even when the write covers the whole chunk, so that a PutIn that fails leaves the old
    // bytes readable.
    if (index >= chunks_.size() || !chunks_[index].written)
      if (int taken = Take(base, spill, index)) return taken;
    const std::int64_t chunkStart = static_cast<std::int64_t>(index) * kChunk;
    const std::int64_t stop = std::min(end, chunkStart + kChunk);
    const auto span = static_cast<std::size_t>(stop - at);
    if (int put = PutIn(spill, chunks_[index], static_cast<std::size_t>(at - chunkStart), from + *done, span))
      return put;
    *done += span;
    // Size and *done advance chunk by chunk, so after a failure both match what was stored. With
    // chunks of 100, a write of 30 bytes at 90 puts 10 in chunk 0 and 20 in chunk 1.
    at = stop;
    size_ = std::max(size_, at);
  }
  return code::kOk;
}

void OverlayContents::Clear(SpillSlots& spill) {
  for (Chunk& chunk : chunks_)
    if (chunk.slot >= 0) spill.Give(chunk.slot);
  chunks_.clear();
  chunks_.shrink_to_fit();
  inMemory_ = 0;
  size_ = 0;
  // With no base size, chunks not written read as zeros and the base is not needed again. spilled_
  // is left as it was, so a file that had spilled keeps sending new chunks to slots.
  baseSize_ = 0;
  cleared_ = true;
}

int OverlayContents::Spill(SpillSlots& spill) {
  // Set before any chunk moves, so that later chunks try a slot first even if this call fails part
  // way.
  spilled_ = true;
  for (Chunk& chunk : chunks_) {
    // Chunks already in slots are passed over, so a call after a failure carries on with the rest,
    // and also moves chunks that PutIn brought back.
    if (!chunk.written || chunk.slot >= 0) continue;
    std::int64_t slot = -1;
    if (int taken = spill.Take(&slot)) return taken;
    if (int put = spill.Write(&slot, 0, chunk.bytes.data(), chunk.length)) {
      spill.Give(slot);
      return put;
    }
    chunk.slot = slot;
    inMemory_ -= chunk.bytes.capacity();
    // The swap frees the storage; clear() would keep the capacity that was just taken off the
    // count.
    std::vector<char>().swap(chunk.bytes);
  }
  return code::kOk;
}

}  // namespace xbd
