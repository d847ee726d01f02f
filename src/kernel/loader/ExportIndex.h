// Finds the first export-table entry of a name, ignoring ASCII case, in about
// one hash probe: the loader resolves every import of an application this way
// instead of scanning thousands of entries per import.
#pragma once

#include <cstdint>

#include "kernel/loader/RelocEntry.h"

namespace kq {

class ExportIndex {
 public:
  ExportIndex() = default;
  ExportIndex(const ExportIndex&) = delete;
  ExportIndex& operator=(const ExportIndex&) = delete;
  ~ExportIndex();

  // Keeps an earlier entry of the same name: the first in table order wins.
  void Add(RelocEntry* entry);
  // name holds length bytes; it need not be NUL-terminated.
  RelocEntry* Find(const char* name, uint32_t length) const;

 private:
  struct Slot {
    uint32_t hash;
    uint32_t length;
    RelocEntry* entry;
  };

  void Grow();
  uint32_t SlotOf(const char* name, uint32_t length, uint32_t hash) const;

  Slot* mSlots = nullptr;
  uint32_t mCapacity = 0;  // a power of two
  uint32_t mCount = 0;
};

bool AsciiEqualNoCase(const char* a, const char* b);

// The hash names are filed under, alike for names that differ only in ASCII
// case. It is constexpr so that the compiler files the built-in entries.
constexpr uint32_t ExportNameHash(const char* name, uint32_t length) {
  // Clearing bit 5 of every byte makes names that differ only in ASCII case
  // hash alike; the few other bytes it merges only cost a comparison.
  constexpr uint32_t kCaseBits = 0xDFDFDFDFu;
  auto mix = [](uint32_t h, uint32_t word) {
    word *= 0xCC9E2D51u;
    word = (word << 15) | (word >> 17);
    h ^= word * 0x1B873593u;
    h = (h << 13) | (h >> 19);
    return h * 5 + 0xE6546B64u;
  };
  uint32_t h = length;
  uint32_t i = 0;
  for (; i + 4 <= length; i += 4) {
    uint32_t word = 0;
    for (uint32_t byte = 0; byte < 4; ++byte) word |= uint32_t(static_cast<unsigned char>(name[i + byte])) << (8 * byte);
    h = mix(h, word & kCaseBits);
  }
  uint32_t tail = 0;
  for (uint32_t shift = 0; i < length; ++i, shift += 8) tail |= uint32_t(static_cast<unsigned char>(name[i])) << shift;
  h = mix(h, tail & kCaseBits);
  h ^= h >> 16;
  return h * 0x85EBCA6Bu;
}

// A table of entries filed by name, made by the compiler: entry is the
// index of the first entry of the name in table order, or -1 for a free slot.
struct ExportSlot {
  uint32_t hash;
  uint32_t length;
  int32_t entry;
};

template <uint32_t kSlotCount>
struct ExportSlots {
  ExportSlot slots[kSlotCount];
};

// At least twice the names, a power of two.
constexpr uint32_t ExportSlotCountFor(uint32_t names) {
  uint32_t count = 4096;
  while (count < names * 2) count *= 2;
  return count;
}

template <uint32_t kSlotCount, uint32_t kNameCount>
constexpr ExportSlots<kSlotCount> FileExportNames(const char* const (&names)[kNameCount]) {
  static_assert((kSlotCount & (kSlotCount - 1)) == 0 && kSlotCount >= 2 * kNameCount, "slots for the names");
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? c - 0x20 : c; };
  ExportSlots<kSlotCount> table{};
  for (ExportSlot& slot : table.slots) slot = {0, 0, -1};
  for (uint32_t index = 0; index < kNameCount; ++index) {
    const char* name = names[index];
    uint32_t length = 0;
    while (name[length]) ++length;
    const uint32_t hash = ExportNameHash(name, length);
    uint32_t at = hash & (kSlotCount - 1);
    for (;; at = (at + 1) & (kSlotCount - 1)) {
      const ExportSlot& slot = table.slots[at];
      if (slot.entry < 0) break;
      if (slot.hash != hash || slot.length != length) continue;
      uint32_t same = 0;
      while (same < length && fold(names[slot.entry][same]) == fold(name[same])) ++same;
      if (same == length) break;
    }
    if (table.slots[at].entry < 0) table.slots[at] = {hash, length, static_cast<int32_t>(index)};
  }
  return table;
}

// The built-in entries filed by the compiler (app/).
extern const ExportSlot* const gBuiltinExportSlots;
extern const uint32_t kBuiltinExportSlotCount;

// The index of the first entry of entries filed in slots whose name equals
// the length bytes of name ignoring ASCII case, or -1.
int32_t FindExportSlot(const ExportSlot* slots, uint32_t slotCount, const RelocEntry* entries, const char* name,
                       uint32_t length);

}  // namespace kq
