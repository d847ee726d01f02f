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

// Whether two words hold the same bytes ignoring ASCII case: they may differ
// only in bit 5 of bytes that are letters, whose low seven bits with bit 5
// set lie in 'a'..'z' and whose top bit is clear.
inline bool SameWordIgnoringCase(uint32_t p, uint32_t q) {
  constexpr uint32_t kOnes = 0x01010101u;
  const uint32_t differ = p ^ q;
  if (differ & ~(0x20 * kOnes)) return false;
  const uint32_t lower = (p | 0x20 * kOnes) & 0x7F7F7F7Fu;
  const uint32_t atLeastA = lower + (0x80 - 'a') * kOnes;
  const uint32_t aboveZ = lower + (0x80 - 'z' - 1) * kOnes;
  const uint32_t letters = atLeastA & ~aboveZ & ~p & 0x80808080u;
  return ((differ << 2) & ~letters) == 0;
}

inline uint32_t LoadNameWord(const char* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether length bytes at a and at b are equal ignoring ASCII case, four at a
// time: equal words need no further test. Inline, as the loader compares a name
// per import.
inline bool AsciiEqualNoCase(const char* a, const char* b, size_t length) {
  size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    const uint32_t p = LoadNameWord(a + i);
    const uint32_t q = LoadNameWord(b + i);
    if (p != q && !SameWordIgnoringCase(p, q)) return false;
  }
  // The last four bytes, some of them compared again, spare a byte loop.
  if (i < length && length >= 4) {
    const uint32_t p = LoadNameWord(a + length - 4);
    const uint32_t q = LoadNameWord(b + length - 4);
    return p == q || SameWordIgnoringCase(p, q);
  }
  for (; i < length; ++i) {
    if (AsciiUpper(static_cast<unsigned char>(a[i])) != AsciiUpper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// NUL-terminated names, and names of known lengths.
bool AsciiEqualNoCase(const char* a, const char* b);
bool AsciiEqualNoCase(std::string_view a, std::string_view b);

// Clearing bit 5 of every byte makes names that differ only in ASCII case
// alike; it also merges each byte that is not a letter with one other byte.
inline constexpr uint32_t kCaseBits = 0xDFDFDFDFu;

// Whether length bytes at a and at b are equal but for the bits kCaseBits
// clears, eight at a time, the last four overlapping the words before them.
// The differences are gathered and tested once: under an emulator every
// branch ends a block of translated code, and names compared here are nearly
// always equal, their keys being equal.
[[gnu::always_inline]] inline bool EqualButCaseBits(const char* a, const char* b, size_t length) {
  auto differ = [a, b](size_t at) { return LoadNameWord(a + at) ^ LoadNameWord(b + at); };
  if (length < 4) {
    for (size_t i = 0; i < length; ++i) {
      if ((a[i] ^ b[i]) & 0xDF) return false;
    }
    return true;
  }
  uint32_t differences = differ(length - 4);
  size_t i = 0;
  for (; i + 8 <= length; i += 8) differences |= differ(i) | differ(i + 4);
  if (i + 4 <= length) differences |= differ(i);
  return (differences & kCaseBits) == 0;
}

// Whether each byte of a name is an ASCII letter or lies in 0x20..0x3F, whose
// byte merged by kCaseBits lies below 0x20. Against a text of no byte below
// 0x20, such a name is equal ignoring ASCII case exactly when the two are
// equal but for the case bits (EqualButCaseBits), a cheaper test.
constexpr bool FoldsByCaseBits(const char* name, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const unsigned char lower = c | 0x20;
    if (!(lower >= 'a' && lower <= 'z') && !(c >= 0x20 && c < 0x40)) return false;
  }
  return true;
}

// A name's hash, alike for names that differ only in ASCII case, and its
// length: the text ends at its first NUL, if any, as a C text would.
struct ExportNameKey {
  uint32_t hash;
  uint32_t length;
  bool controlBytes;  // the text holds a byte below 0x20
};

// Not 0 when a byte of word lies below 0x20; whether one does, and whether one is 0.
constexpr uint32_t ControlBits(uint32_t word) { return (word - 0x20202020u) & ~word & 0x80808080u; }
constexpr bool HasControlByte(uint32_t word) { return ControlBits(word) != 0; }
constexpr bool HasZeroByte(uint32_t word) { return ((word - 0x01010101u) & ~word & 0x80808080u) != 0; }

// A name's hash so far, and its next four bytes.
constexpr uint32_t MixNameWord(uint32_t h, uint32_t bytes) {
  return (((h << 5) | (h >> 27)) ^ (bytes & kCaseBits)) * 0x9E3779B1u;
}

// The slots are chosen by the low bits, which the multiplications fill last.
constexpr ExportNameKey ExportNameKeyFrom(uint32_t hash, uint32_t length, bool controlBytes) {
  const uint32_t h = (hash ^ length) * 0x9E3779B1u;
  return {h ^ (h >> 15), length, controlBytes};
}

// The key of a name of four bytes or more with no byte below 0x20, eight
// bytes a step, its last bytes as the top of the last four; false for other
// names. The bytes are tested once at the end: under an emulator every branch
// ends a block of translated code, and the loader keys every import's name.
[[gnu::always_inline]] inline bool PlainNameKey(const char* text, uint32_t size, ExportNameKey* key) {
  if (size < 4) return false;
  uint32_t h = 0;
  uint32_t control = 0;
  uint32_t i = 0;
  for (; i + 8 <= size; i += 8) {
    const uint32_t first = LoadNameWord(text + i);
    const uint32_t second = LoadNameWord(text + i + 4);
    control |= ControlBits(first) | ControlBits(second);
    h = MixNameWord(MixNameWord(h, first), second);
  }
  if (i + 4 <= size) {
    const uint32_t bytes = LoadNameWord(text + i);
    control |= ControlBits(bytes);
    h = MixNameWord(h, bytes);
    i += 4;
  }
  if (i < size) {
    const uint32_t tailBits = 8 * (size - i);
    const uint32_t last = LoadNameWord(text + size - 4) >> (32 - tailBits);
    control |= ControlBits(last | ~0u << tailBits);
    h = MixNameWord(h, last);
  }
  *key = ExportNameKeyFrom(h, size, false);
  return control == 0;
}

// The key of the text in the size bytes at text. It is constexpr so that the
// compiler files the built-in entries; at run time plain names take the
// shorter way, and the rest are walked a word at a time.
[[gnu::always_inline]] constexpr ExportNameKey ExportNameKeyOf(const char* text, uint32_t size) {
  if (!__builtin_is_constant_evaluated()) {
    ExportNameKey key{};
    if (PlainNameKey(text, size, &key)) return key;
  }
  auto byte = [text](uint32_t at) { return uint32_t(static_cast<unsigned char>(text[at])); };
  auto word = [text, byte](uint32_t at) {
    if (__builtin_is_constant_evaluated()) return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
    return LoadNameWord(text + at);
  };
  uint32_t h = 0;
  uint32_t i = 0;
  bool controlBytes = false;
  for (; i + 4 <= size; i += 4) {
    const uint32_t bytes = word(i);
    if (HasControlByte(bytes)) {
      if (HasZeroByte(bytes)) break;
      controlBytes = true;
    }
    h = MixNameWord(h, bytes);
  }
  uint32_t tail = 0;
  uint32_t shift = 0;
  for (; i < size && text[i]; ++i, shift += 8) {
    controlBytes = controlBytes || byte(i) < 0x20;
    tail |= byte(i) << shift;
  }
  if (shift) h = MixNameWord(h, tail);
  return ExportNameKeyFrom(h, i, controlBytes);
}

// A table of entries filed by name, made by the compiler: entry is the
// index of the first entry of the name in table order, or -1 for a free slot.
// Eight bytes a slot let the table hold four slots per name in the room of
// two, so that a probe nearly always ends at its first slot.
struct ExportSlot {
  uint32_t hash;
  int16_t entry;
  uint8_t length;
  bool foldsByCaseBits;  // FoldsByCaseBits of the name
};
static_assert(sizeof(ExportSlot) == 8, "export slots are two words");

// Whether name, filed with key and foldsByCaseBits, equals the key.length bytes
// at text ignoring ASCII case, text's key being key. The rarer full test is
// called, so that the probes keep their values in registers.
[[gnu::always_inline]] inline bool SameExportName(const char* name, bool foldsByCaseBits, const char* text,
                                                  ExportNameKey key) {
  return foldsByCaseBits && !key.controlBytes
             ? EqualButCaseBits(name, text, key.length)
             : AsciiEqualNoCase(std::string_view(name, key.length), std::string_view(text, key.length));
}

template <uint32_t kSlotCount>
struct ExportSlots {
  ExportSlot slots[kSlotCount];
};

// At least four times the names, a power of two.
constexpr uint32_t ExportSlotCountFor(uint32_t names) {
  uint32_t count = 4096;
  while (count < names * 4) count *= 2;
  return count;
}

// Filing fails to compile on a name too long for a slot.
inline void ExportNameTooLongForASlot() {}

template <uint32_t kSlotCount, uint32_t kNameCount>
constexpr ExportSlots<kSlotCount> FileExportNames(const char* const (&names)[kNameCount]) {
  static_assert((kSlotCount & (kSlotCount - 1)) == 0 && kSlotCount >= 4 * kNameCount, "slots for the names");
  static_assert(kNameCount <= INT16_MAX, "entry indexes fit a slot");
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? c - 0x20 : c; };
  ExportSlots<kSlotCount> table{};
  for (ExportSlot& slot : table.slots) slot = {0, -1, 0, false};
  for (uint32_t index = 0; index < kNameCount; ++index) {
    const char* name = names[index];
    uint32_t length = 0;
    while (name[length]) ++length;
    if (length > UINT8_MAX) ExportNameTooLongForASlot();
    const ExportNameKey key = ExportNameKeyOf(name, length);
    uint32_t at = key.hash & (kSlotCount - 1);
    for (;; at = (at + 1) & (kSlotCount - 1)) {
      const ExportSlot& slot = table.slots[at];
      if (slot.entry < 0) break;
      if (slot.hash != key.hash || slot.length != length) continue;
      uint32_t same = 0;
      while (same < length && fold(names[slot.entry][same]) == fold(name[same])) ++same;
      if (same == length) break;
    }
    if (table.slots[at].entry < 0) {
      table.slots[at] = {key.hash, static_cast<int16_t>(index), static_cast<uint8_t>(length), FoldsByCaseBits(name, length)};
    }
  }
  return table;
}

// The built-in entries filed by the compiler (app/).
extern const ExportSlot* const gBuiltinExportSlots;
extern const uint32_t kBuiltinExportSlotCount;

// The index of the first entry of entries filed in slots whose name equals
// the key.length bytes of name ignoring ASCII case, key being their key; or -1.
inline int32_t FindExportSlot(const ExportSlot* slots, uint32_t slotCount, const RelocEntry* entries, const char* name,
                              ExportNameKey key) {
  const uint32_t mask = slotCount - 1;
  for (uint32_t at = key.hash & mask; slots[at].entry >= 0; at = (at + 1) & mask) {
    const ExportSlot& slot = slots[at];
    if (slot.hash == key.hash && slot.length == key.length &&
        SameExportName(entries[slot.entry].name, slot.foldsByCaseBits, name, key)) {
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
  // The entry named by the key.length bytes at name, key being their key.
  RelocEntry* Find(const char* name, ExportNameKey key) const {
    return mSlots && name ? mSlots[SlotOf(name, key)].entry : nullptr;
  }

 private:
  struct Slot {
    uint32_t hash;
    uint32_t length;
    RelocEntry* entry;
    bool foldsByCaseBits;  // FoldsByCaseBits of the entry's name
  };

  void Grow();
  // The first free slot for hash, as when moving entries, whose names all differ.
  uint32_t FreeSlotOf(uint32_t hash) const {
    const uint32_t mask = mCapacity - 1;
    uint32_t slot = hash & mask;
    while (mSlots[slot].entry) slot = (slot + 1) & mask;
    return slot;
  }
  uint32_t SlotOf(const char* name, ExportNameKey key) const {
    const uint32_t mask = mCapacity - 1;
    uint32_t slot = key.hash & mask;
    while (mSlots[slot].entry &&
           (mSlots[slot].hash != key.hash || mSlots[slot].length != key.length ||
            !SameExportName(mSlots[slot].entry->name, mSlots[slot].foldsByCaseBits, name, key))) {
      slot = (slot + 1) & mask;
    }
    return slot;
  }

  Slot* mSlots = nullptr;
  uint32_t mCapacity = 0;  // a power of two
  uint32_t mCount = 0;
};

// The entries registered while running; the built-in ones, which come first
// in table order, the compiler filed.
ExportIndex& RegisteredExports();

// The first entry in table order named by the text in the size bytes at text
// (RelocEntryFindFirst), registered being RegisteredExports(). Inline, as the
// loader finds an entry per import.
[[gnu::always_inline]] inline RelocEntry* FindFirstExport(const char* text, uint32_t size,
                                                          const ExportIndex& registered) {
  const ExportNameKey key = ExportNameKeyOf(text, size);
  const int32_t builtin = FindExportSlot(gBuiltinExportSlots, kBuiltinExportSlotCount, gBuiltinExports, text, key);
  return builtin >= 0 ? &gBuiltinExports[builtin] : registered.Find(text, key);
}

}  // namespace kq
