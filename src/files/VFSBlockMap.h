// The block map of a virtual-volume container: which file owns which block,
// and the place of each block in its file's chain. Entries keep the order in
// which they were added, which is also the order free blocks are handed out
// in. Blocks appended to a host file come at rising positions: while entries
// do, they are found by position with a binary search over the entries
// themselves, which costs an appended block no index of its own; entries past
// the first out of that order, and first blocks, are hashed. So a volume of
// many blocks costs little more per operation than a small one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

namespace kq {

struct BlockMapEntry {
  uint32_t position;  // host-file position of the block
  uint32_t fileID;    // 0 for a free block
  uint32_t sequence;  // place in the file's chain, 0 for the first block
};

constexpr uint32_t kBlockMapMagic = 0x424D6170;  // "BMap"
constexpr uint32_t kBlockMapHeaderSize = 8;
constexpr uint32_t kBlockMapEntrySize = 12;

class BlockMap {
 public:
  // Appends an entry; an entry at a position already mapped is still added,
  // but lookups by position keep finding the first one.
  void Add(BlockMapEntry entry);
  // Gives the first entry at the position a new owner and sequence; false
  // when no entry lies there.
  bool Update(uint32_t position, uint32_t fileID, uint32_t sequence);
  const BlockMapEntry* FindByPosition(uint32_t position) const;
  // The first entry, in map order, of the file with sequence 0.
  const BlockMapEntry* FindFirstBlock(uint32_t fileID) const;
  // Visits the free entries of sequence 0 in map order until visit returns true.
  template <typename Visit>
  bool ForEachReusable(Visit visit) const {
    for (size_t index : mReusable)
      if (visit(mEntries[index])) return true;
    return false;
  }

  // The highest block position of the map, 0 when it is empty.
  uint32_t LastPosition() const;

  uint32_t Count() const { return static_cast<uint32_t>(mEntries.size()); }
  uint32_t FreeCount() const { return mFreeCount; }
  // The index of the first entry added or changed since the last call (or
  // since the map was loaded), Count() when none was.
  size_t TakeFirstChanged();

  // The stored form from the given entry on: magic and count, then the
  // entries from that one, all big-endian.
  std::vector<uint8_t> Serialize(size_t from) const;
  // Replaces the entries by the stored ones. False, leaving the map empty, for
  // a wrong magic or a count that needs more bytes than were given.
  bool Load(const uint8_t* bytes, size_t size);

 private:
  void Forget();
  // The index of the first entry at the position, or Count() when none is.
  size_t IndexAt(uint32_t position) const;
  void Index(size_t index);
  void Unindex(size_t index);

  std::vector<BlockMapEntry> mEntries;
  size_t mRising = 0;  // the leading entries whose positions rise
  std::unordered_map<uint32_t, size_t> mByPosition;  // first later entry at each position
  std::unordered_map<uint32_t, std::set<size_t>> mFirstBlocks;  // entries of sequence 0 of each file
  std::set<size_t> mReusable;  // free entries of sequence 0, in map order
  uint32_t mFreeCount = 0;
  size_t mFirstChanged = 0;
};

}  // namespace kq
