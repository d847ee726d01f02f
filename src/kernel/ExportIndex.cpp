/*
 * Finds relocation entries by export name, ignoring ASCII case, in an open-addressed table with
 * linear probing. Add keeps at least half the slots empty, which guarantees that every probe in
 * SlotOf ends, either at the name or at the free slot where it belongs.
 */
#include "kernel/ExportIndex.h"

namespace kq {
namespace {

inline unsigned char AsciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 0x20 : c; }

uint32_t HashNoCase(const char* name) {
  uint32_t h = 2166136261u;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    h = (h ^ AsciiUpper(*p)) * 16777619u;
  }
  return h;
}

}  // namespace

bool AsciiEqualNoCase(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  while (*p && AsciiUpper(*p) == AsciiUpper(*q)) ++p, ++q;
  // The loop also stops at the end of a, so this last comparison rejects a mere prefix: "ab"
  // against "abc" compares 0 with 'C'.
  return AsciiUpper(*p) == AsciiUpper(*q);
}

ExportIndex::~ExportIndex() { delete[] mSlots; }

uint32_t ExportIndex::SlotOf(const char* name) const {
  uint32_t mask = mCapacity - 1;
  uint32_t slot = HashNoCase(name) & mask;
  while (mSlots[slot] && !AsciiEqualNoCase(mSlots[slot]->name, name)) slot = (slot + 1) & mask;
  return slot;
}

void ExportIndex::Grow() {
  RelocEntry** old = mSlots;
  uint32_t oldCapacity = mCapacity;
  // The capacity stays a power of two, because SlotOf uses capacity - 1 as its mask. With 4096
  // slots, adding the 2049th entry gives 4098 > 4096 and doubles the table.
  mCapacity = oldCapacity ? oldCapacity * 2 : 4096;
  mSlots = new RelocEntry*[mCapacity]();
  for (uint32_t i = 0; i < oldCapacity; ++i) {
    if (old[i]) mSlots[SlotOf(old[i]->name)] = old[i];
  }
  delete[] old;
}

void ExportIndex::Add(RelocEntry* entry) {
  if (!entry->name) return;
  if ((mCount + 1) * 2 > mCapacity) Grow();
  uint32_t slot = SlotOf(entry->name);
  // The first entry added under a name wins; later duplicates are dropped without being counted.
  if (mSlots[slot]) return;
  mSlots[slot] = entry;
  ++mCount;
}

RelocEntry* ExportIndex::Find(const char* name) const {
  if (!mSlots || !name) return nullptr;
  return mSlots[SlotOf(name)];
}

}  // namespace kq
