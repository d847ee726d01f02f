/*
 * Compares names without regard to ASCII case and fills the hash table of registered entries,
 * which grows by doubling.
 */
#include "kernel/loader/ExportIndex.h"

#include <cstring>

namespace kq {

bool AsciiEqualNoCase(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  while (*p && AsciiUpper(*p) == AsciiUpper(*q)) ++p, ++q;
  // At the end of the shorter name this compares a NUL with a character, so a mere prefix is
  // unequal.
  return AsciiUpper(*p) == AsciiUpper(*q);
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AsciiEqualNoCase(a.data(), b.data(), a.size());
}

ExportIndex::~ExportIndex() { delete[] mSlots; }

void ExportIndex::Grow() {
  Slot* old = mSlots;
  const uint32_t oldCapacity = mCapacity;
  mCapacity = oldCapacity ? oldCapacity * 2 : 4096;
  mSlots = new Slot[mCapacity]();
  for (uint32_t i = 0; i < oldCapacity; ++i) {
    if (old[i].entry) mSlots[FreeSlotOf(old[i].hash)] = old[i];
  }
  delete[] old;
}

void ExportIndex::Add(RelocEntry* entry) {
  if (!entry->name) return;
  // Growing must come before the slot is chosen, as it moves the slots. At capacity 4096 the
  // 2048th entry still fits, and the next doubles the table; the free half keeps probes ending.
  if ((mCount + 1) * 2 > mCapacity) Grow();
  const ExportNameKey key = ExportNameKeyOf(entry->name, static_cast<uint32_t>(std::strlen(entry->name)));
  Slot& slot = mSlots[SlotOf(entry->name, key)];
  if (slot.entry) return;
  slot = {key.hash, key.length, entry, FoldsByCaseBits(entry->name, key.length)};
  ++mCount;
}

}  // namespace kq
