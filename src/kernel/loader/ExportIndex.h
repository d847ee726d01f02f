// Finds the first export-table entry of a name, ignoring ASCII case, in about
// one hash probe: the loader resolves every import of an application this way
// instead of scanning thousands of entries per import.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kernel/loader/RelocEntry.h"

namespace kq {

inline unsigned char AsciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 0x20 : c; }

// Each ASCII capital of a word in lower case, the other bytes as they are:
// a byte gets 0x20 when its low seven bits lie in 'A'..'Z' and its top bit is clear.
inline uint32_t LowerAsciiWord(uint32_t word) {
  constexpr uint32_t kOnes = 0x01010101u;
  const uint32_t low = word & 0x7F7F7F7Fu;
  const uint32_t atLeastA = low + (0x80 - 'A') * kOnes;
  const uint32_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
  const uint32_t capitals = atLeastA & ~aboveZ & ~word & 0x80808080u;
  return word | (capitals >> 2);
}

// Whether length bytes at a and at b are equal ignoring ASCII case, four at a
// time: equal words need no folding. Inline, as the loader compares a name
// per import.
inline bool AsciiEqualNoCase(const char* a, const char* b, size_t length) {
  auto load = [](const char* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  };
  size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    const uint32_t p = load(a + i);
    const uint32_t q = load(b + i);
    if (p != q && LowerAsciiWord(p) != LowerAsciiWord(q)) return false;
  }
  for (; i < length; ++i) {
    if (AsciiUpper(static_cast<unsigned char>(a[i])) != AsciiUpper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// NUL-terminated names, and names of known lengths.
bool AsciiEqualNoCase(const char* a, const char* b);
bool AsciiEqualNoCase(std::string_view a, std::string_view b);

// The hash names are filed under, alike for names that differ only in ASCII
// case. It is constexpr so that the compiler files the built-in entries; the
// bytes of a word are gathered in one expression, which the compiler turns
// into one load, and each word costs a rotation, an exclusive or and a
// multiplication, as the loader hashes every import's name.
constexpr uint32_t ExportNameHash(const char* name, uint32_t length) {
  // Clearing bit 5 of every byte makes names that differ only in ASCII case
  // hash alike; the few other bytes it merges only cost a comparison.
  constexpr uint32_t kCaseBits = 0xDFDFDFDFu;
  auto byte = [name](uint32_t at) { return uint32_t(static_cast<unsigned char>(name[at])); };
  auto mix = [](uint32_t h, uint32_t word) { return (((h << 5) | (h >> 27)) ^ (word & kCaseBits)) * 0x9E3779B1u; };
  uint32_t h = length;
  uint32_t i = 0;
  for (; i + 4 <= length; i += 4) h = mix(h, byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24);
  uint32_t tail = 0;
  switch (length - i) {
    case 3:
      tail |= byte(i + 2) << 16;
      [[fallthrough]];
    case 2:
      tail |= byte(i + 1) << 8;
      [[fallthrough]];
    case 1:
      tail |= byte(i);
      h = mix(h, tail);
      break;
    default:
      break;
  }
  // The slots are chosen by the low bits, which the multiplications fill last.
  return h ^ (h >> 15);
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
// the length bytes of name, whose ExportNameHash is hash, ignoring ASCII case;
// or -1.
inline int32_t FindExportSlot(const ExportSlot* slots, uint32_t slotCount, const RelocEntry* entries, const char* name,
                              uint32_t length, uint32_t hash) {
  const uint32_t mask = slotCount - 1;
  for (uint32_t at = hash & mask; slots[at].entry >= 0; at = (at + 1) & mask) {
    const ExportSlot& slot = slots[at];
    if (slot.hash == hash && slot.length == length && AsciiEqualNoCase(entries[slot.entry].name, name, length)) {
      return slot.entry;
    }
  }
  return -1;
}

// The entries registered while running.
class ExportIndex {
 public:
  ExportIndex() = default;
  ExportIndex(const ExportIndex&) = delete;
  ExportIndex& operator=(const ExportIndex&) = delete;
  ~ExportIndex();

  // Keeps an earlier entry of the same name: the first in table order wins.
  void Add(RelocEntry* entry);
  // name holds length bytes; it need not be NUL-terminated. hash is its ExportNameHash.
  RelocEntry* Find(const char* name, uint32_t length, uint32_t hash) const {
    return mSlots && name ? mSlots[SlotOf(name, length, hash)].entry : nullptr;
  }

 private:
  struct Slot {
    uint32_t hash;
    uint32_t length;
    RelocEntry* entry;
  };

  void Grow();
  uint32_t SlotOf(const char* name, uint32_t length, uint32_t hash) const {
    const uint32_t mask = mCapacity - 1;
    uint32_t slot = hash & mask;
    while (mSlots[slot].entry && (mSlots[slot].hash != hash || mSlots[slot].length != length ||
                                  !AsciiEqualNoCase(mSlots[slot].entry->name, name, length))) {
      slot = (slot + 1) & mask;
    }
    return slot;
  }

  Slot* mSlots = nullptr;
  uint32_t mCapacity = 0;  // a power of two
  uint32_t mCount = 0;
};

}  // namespace kq
