#include "files/VFSBlockMap.h"

#include <algorithm>

#include "kernel/strings/ByteOrder.h"

namespace kq {

void BlockMap::Add(BlockMapEntry entry) {
  size_t index = mEntries.size();
  mEntries.push_back(entry);
  mByPosition.emplace(entry.position, index);
  Index(index);
  ++mChangeCount;
}

bool BlockMap::Update(uint32_t position, uint32_t fileID, uint32_t sequence) {
  ++mChangeCount;
  auto found = mByPosition.find(position);
  if (found == mByPosition.end()) return false;
  Unindex(found->second);
  mEntries[found->second].fileID = fileID;
  mEntries[found->second].sequence = sequence;
  Index(found->second);
  return true;
}

const BlockMapEntry* BlockMap::FindByPosition(uint32_t position) const {
  auto found = mByPosition.find(position);
  return found == mByPosition.end() ? nullptr : &mEntries[found->second];
}

uint32_t BlockMap::LastPosition() const {
  uint32_t last = 0;
  for (const BlockMapEntry& entry : mEntries) last = std::max(last, entry.position);
  return last;
}

const BlockMapEntry* BlockMap::FindFirstBlock(uint32_t fileID) const {
  auto found = mFirstBlocks.find(fileID);
  if (found == mFirstBlocks.end() || found->second.empty()) return nullptr;
  return &mEntries[*found->second.begin()];
}

void BlockMap::Index(size_t index) {
  const BlockMapEntry& entry = mEntries[index];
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

std::vector<uint8_t> BlockMap::Serialize() const {
  std::vector<uint8_t> bytes(kBlockMapHeaderSize + size_t{kBlockMapEntrySize} * mEntries.size());
  StoreSwappedUInt32(&bytes[0], kBlockMapMagic);
  StoreSwappedUInt32(&bytes[4], Count());
  uint8_t* out = bytes.data() + kBlockMapHeaderSize;
  for (const BlockMapEntry& entry : mEntries) {
    StoreSwappedUInt32(out, entry.position);
    StoreSwappedUInt32(out + 4, entry.fileID);
    StoreSwappedUInt32(out + 8, entry.sequence);
    out += kBlockMapEntrySize;
  }
  return bytes;
}

bool BlockMap::Load(const uint8_t* bytes, size_t size) {
  Forget();
  if (!bytes || size < kBlockMapHeaderSize || ReadUInt32BE(bytes) != kBlockMapMagic) return false;
  uint64_t count = ReadUInt32BE(bytes + 4);
  if (kBlockMapHeaderSize + count * kBlockMapEntrySize > size) return false;
  mEntries.reserve(count);
  for (const uint8_t* in = bytes + kBlockMapHeaderSize; count > 0; --count, in += kBlockMapEntrySize)
    Add({ReadUInt32BE(in), ReadUInt32BE(in + 4), ReadUInt32BE(in + 8)});
  mChangeCount = 0;
  return true;
}

void BlockMap::Forget() {
  mEntries.clear();
  mByPosition.clear();
  mFirstBlocks.clear();
  mReusable.clear();
  mFreeCount = 0;
  mChangeCount = 0;
}

}  // namespace kq
