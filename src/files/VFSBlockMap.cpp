/*
 * Keeps block entries in one vector and refers to them by index, so growth of the vector breaks no
 * lookup. Adding or updating an entry refreshes the indexes by position, owner and free state, and
 * lowers the mark of the first change. A writer takes that mark to serialize only the tail that
 * differs from what it stored before.
 */
#include "files/VFSBlockMap.h"

#include <algorithm>
#include <cstddef>

#include "kernel/strings/ByteOrder.h"

namespace kq {

void BlockMap::Add(BlockMapEntry entry) {
  size_t index = mEntries.size();
  mEntries.push_back(entry);
  // Positions 8, 48, 20, 90 give a rising run of 2: 20 ends it for good, so 90 is hashed too. The
  // emplace keeps the earlier index when a position repeats.
  if (index == mRising && (index == 0 || entry.position > mEntries[index - 1].position))
    ++mRising;
  else
    mByPosition.emplace(entry.position, index);
  Index(index);
  mFirstChanged = std::min(mFirstChanged, index);
}

bool BlockMap::Update(uint32_t position, uint32_t fileID, uint32_t sequence) {
  const size_t index = IndexAt(position);
  if (index == mEntries.size()) return false;
  // Must run before the fields change, since the old owner and sequence tell which set holds the
  // index.
  Unindex(index);
  mEntries[index].fileID = fileID;
  mEntries[index].sequence = sequence;
  Index(index);
  mFirstChanged = std::min(mFirstChanged, index);
  return true;
}

const BlockMapEntry* BlockMap::FindByPosition(uint32_t position) const {
  const size_t index = IndexAt(position);
  return index == mEntries.size() ? nullptr : &mEntries[index];
}

// A rising entry comes before every hashed one, so it is the first at its position.
size_t BlockMap::IndexAt(uint32_t position) const {
  const auto rising = mEntries.begin() + static_cast<std::ptrdiff_t>(mRising);
  const auto found = std::lower_bound(mEntries.begin(), rising, position,
                                      [](const BlockMapEntry& entry, uint32_t at) { return entry.position < at; });
  if (found != rising && found->position == position) return static_cast<size_t>(found - mEntries.begin());
  const auto hashed = mByPosition.find(position);
  return hashed == mByPosition.end() ? mEntries.size() : hashed->second;
}

uint32_t BlockMap::LastPosition() const {
  uint32_t last = 0;
  for (const BlockMapEntry& entry : mEntries) last = std::max(last, entry.position);
  return last;
}

const BlockMapEntry* BlockMap::FindFirstBlock(uint32_t fileID) const {
  auto found = mFirstBlocks.find(fileID);
  if (found == mFirstBlocks.end() || found->second.empty()) return nullptr;
  // The set is ordered, so its first index is the earliest entry. The pointer holds only until the
  // vector next grows.
  return &mEntries[*found->second.begin()];
}

void BlockMap::Index(size_t index) {
  const BlockMapEntry& entry = mEntries[index];
  // Counts free entries of any sequence, while only those of sequence 0 become reusable.
  if (entry.fileID == 0) ++mFreeCount;
  if (entry.sequence != 0) return;
  if (entry.fileID == 0)
    mReusable.insert(index);
  else
    mFirstBlocks[entry.fileID].insert(index);
}

void BlockMap::Unindex(size_t index) {
  const BlockMapEntry& entry = mEntries[index];
  if (entry.fileID == 0) --mFreeCount;
  if (entry.sequence != 0) return;
  if (entry.fileID == 0) {
    mReusable.erase(index);
    return;
  }
  auto found = mFirstBlocks.find(entry.fileID);
  found->second.erase(index);
  if (found->second.empty()) mFirstBlocks.erase(found);
}

size_t BlockMap::TakeFirstChanged() {
  const size_t first = mFirstChanged;
  // With 5 entries the mark becomes 5; one more Add leaves it at 5 while the count is 6, which
  // shows a change.
  mFirstChanged = mEntries.size();
  return first;
}

std::vector<uint8_t> BlockMap::Serialize(size_t from) const {
  from = std::min(from, mEntries.size());
  std::vector<uint8_t> bytes(kBlockMapHeaderSize + size_t{kBlockMapEntrySize} * (mEntries.size() - from));
  StoreSwappedUInt32(&bytes[0], kBlockMapMagic);
  // The count covers the whole map even when only a tail follows: from 3 of 5 entries gives 8 + 2
  // * 12 = 32 bytes.
  StoreSwappedUInt32(&bytes[4], Count());
  uint8_t* out = bytes.data() + kBlockMapHeaderSize;
  for (auto entry = mEntries.begin() + static_cast<std::ptrdiff_t>(from); entry != mEntries.end(); ++entry) {
    StoreSwappedUInt32(out, entry->position);
    StoreSwappedUInt32(out + 4, entry->fileID);
    StoreSwappedUInt32(out + 8, entry->sequence);
    out += kBlockMapEntrySize;
  }
  return bytes;
}

bool BlockMap::Load(const uint8_t* bytes, size_t size) {
  Forget();
  if (!bytes || size < kBlockMapHeaderSize || ReadUInt32BE(bytes) != kBlockMapMagic) return false;
  // Held in 64 bits so that a huge stored count cannot wrap in the size check below.
  uint64_t count = ReadUInt32BE(bytes + 4);
  if (kBlockMapHeaderSize + count * kBlockMapEntrySize > size) return false;
  mEntries.reserve(count);
  for (const uint8_t* in = bytes + kBlockMapHeaderSize; count > 0; --count, in += kBlockMapEntrySize)
    Add({ReadUInt32BE(in), ReadUInt32BE(in + 4), ReadUInt32BE(in + 8)});
  // Each Add lowered the mark, so it is reset to make the loaded entries count as unchanged.
  mFirstChanged = mEntries.size();
  return true;
}

void BlockMap::Forget() {
  mEntries.clear();
  mRising = 0;
  mByPosition.clear();
  mFirstBlocks.clear();
  mReusable.clear();
  mFreeCount = 0;
  mFirstChanged = 0;
}

}  // namespace kq
