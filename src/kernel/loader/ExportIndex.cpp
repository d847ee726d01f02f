#include "kernel/loader/ExportIndex.h"

#include <cstring>

namespace kq {
namespace {

inline unsigned char AsciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 0x20 : c; }

// Each ASCII capital of a word in lower case, the other bytes as they are:
// a byte gets 0x20 when its low seven bits lie in 'A'..'Z' and its top bit is clear.
uint32_t LowerAsciiWord(uint32_t word) {
  constexpr uint32_t kOnes = 0x01010101u;
  const uint32_t low = word & 0x7F7F7F7Fu;
  const uint32_t atLeastA = low + (0x80 - 'A') * kOnes;
  const uint32_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
  const uint32_t capitals = atLeastA & ~aboveZ & ~word & 0x80808080u;
  return word | (capitals >> 2);
}

uint32_t LoadWord(const char* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Four bytes at a time: equal words need no folding.
bool EqualNoCase(const char* a, const char* b, size_t length) {
  size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    const uint32_t p = LoadWord(a + i);
    const uint32_t q = LoadWord(b + i);
    if (p != q && LowerAsciiWord(p) != LowerAsciiWord(q)) return false;
  }
  for (; i < length; ++i) {
    if (AsciiUpper(static_cast<unsigned char>(a[i])) != AsciiUpper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

bool AsciiEqualNoCase(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  while (*p && AsciiUpper(*p) == AsciiUpper(*q)) ++p, ++q;
  return AsciiUpper(*p) == AsciiUpper(*q);
}

ExportIndex::~ExportIndex() { delete[] mSlots; }

uint32_t ExportIndex::SlotOf(const char* name, uint32_t length, uint32_t hash) const {
  const uint32_t mask = mCapacity - 1;
  uint32_t slot = hash & mask;
  while (mSlots[slot].entry && (mSlots[slot].hash != hash || mSlots[slot].length != length ||
                                !EqualNoCase(mSlots[slot].entry->name, name, length))) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void ExportIndex::Grow() {
  Slot* old = mSlots;
  const uint32_t oldCapacity = mCapacity;
  mCapacity = oldCapacity ? oldCapacity * 2 : 4096;
  mSlots = new Slot[mCapacity]();
  for (uint32_t i = 0; i < oldCapacity; ++i) {
    if (old[i].entry) mSlots[SlotOf(old[i].entry->name, old[i].length, old[i].hash)] = old[i];
  }
  delete[] old;
}

void ExportIndex::Add(RelocEntry* entry) {
  if (!entry->name) return;
  if ((mCount + 1) * 2 > mCapacity) Grow();
  const uint32_t length = static_cast<uint32_t>(std::strlen(entry->name));
  const uint32_t hash = ExportNameHash(entry->name, length);
  Slot& slot = mSlots[SlotOf(entry->name, length, hash)];
  if (slot.entry) return;
  slot = {hash, length, entry};
  ++mCount;
}

int32_t FindExportSlot(const ExportSlot* slots, uint32_t slotCount, const RelocEntry* entries, const char* name,
                       uint32_t length) {
  const uint32_t hash = ExportNameHash(name, length);
  const uint32_t mask = slotCount - 1;
  for (uint32_t at = hash & mask; slots[at].entry >= 0; at = (at + 1) & mask) {
    const ExportSlot& slot = slots[at];
    if (slot.hash == hash && slot.length == length && EqualNoCase(entries[slot.entry].name, name, length)) {
      return slot.entry;
    }
  }
  return -1;
}

RelocEntry* ExportIndex::Find(const char* name, uint32_t length) const {
  if (!mSlots || !name) return nullptr;
  return mSlots[SlotOf(name, length, ExportNameHash(name, length))].entry;
}

}  // namespace kq
