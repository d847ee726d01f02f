// Sorting strings without regard to case compares each element many times;
// folding both texts on every comparison is most of a sort's work. When every
// element is UTF-8 (or nil), or every one is in one byte encoding and holds
// only ASCII bytes outside the gap between the two cases' letters, each text
// is folded once per sort into one block, and comparing two folded keys gives
// RuntimeStringCompare's answer.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// An element's text as the comparison sees it: the capital of every decoded
// character, written as UTF-8 (whose byte order is the order of the values),
// followed in memory by those bytes.
struct ArrayTextSortKey {
  TULOstring text;
  // Texts equal as far as the shorter one goes: the one with characters left
  // sorts after, and texts of as many characters go by their own byte
  // lengths, as the comparison does.
  uint32_t byteLength;
  uint32_t foldedLength;

  const uint8_t* Folded() const { return reinterpret_cast<const uint8_t*>(this + 1); }
};

// Whether a sorts after b: nil (a null key) before every text, then the
// folded characters, then the folded lengths (a capital takes as many bytes
// as its letter, so the longer has characters left), then the byte lengths.
inline bool ArrayTextKeyAfter(const ArrayTextSortKey* a, const ArrayTextSortKey* b) {
  if (!a || a == b) return false;
  if (!b) return true;
  const uint8_t* x = a->Folded();
  const uint8_t* y = b->Folded();
  const uint32_t shorter = a->foldedLength < b->foldedLength ? a->foldedLength : b->foldedLength;
  for (uint32_t i = 0; i < shorter; ++i) {
    if (x[i] != y[i]) return x[i] > y[i];
  }
  if (a->foldedLength != b->foldedLength) return a->foldedLength > b->foldedLength;
  return a->byteLength > b->byteLength;
}

// What the sort moves: a key and its first folded bytes, so that most
// comparisons are answered without reading the key, which lies elsewhere in
// the block (in a large array, a miss of the caches per comparison). Eight
// bytes tell apart nearly all the texts of even millions of elements.
struct ArrayTextSortSlot {
  uint64_t prefix;        // the first eight folded bytes, the first one highest; zero past the end
  uint32_t foldedLength;  // the key's; 0 for nil
  const ArrayTextSortKey* key;
  TULOstring text;  // the key's, so that placing the sorted elements reads no key
};

// ArrayTextKeyAfter's answer. Prefixes whose first difference lies where both
// keys have bytes decide as the bytes do; otherwise a shorter key's zero
// padding could meet a folded NUL, and keys equal so far are ordered by their
// byte lengths, so those go to the keys themselves.
inline bool ArrayTextSlotAfter(const ArrayTextSortSlot& a, const ArrayTextSortSlot& b) {
  if (a.prefix != b.prefix) {
    const uint32_t firstDifference = static_cast<uint32_t>(__builtin_clzll(a.prefix ^ b.prefix)) / 8;
    if (firstDifference < a.foldedLength && firstDifference < b.foldedLength) return a.prefix > b.prefix;
  }
  return ArrayTextKeyAfter(a.key, b.key);
}

// The keys of texts[0..count-1], one slot per element in the same order.
class ArrayTextSortKeys {
 public:
  // Stays not ready when the elements cannot all be folded or memory is
  // short; the caller then compares the strings themselves.
  ArrayTextSortKeys(const TULOstring* texts, int32_t count);
  ArrayTextSortKeys(const ArrayTextSortKeys&) = delete;
  ArrayTextSortKeys& operator=(const ArrayTextSortKeys&) = delete;
  ~ArrayTextSortKeys();

  bool Ready() const { return mSlots != nullptr; }
  // A nil element's slot has a null key.
  ArrayTextSortSlot* Slots() const { return mSlots; }

 private:
  uint8_t* mBlock = nullptr;
  ArrayTextSortSlot* mSlots = nullptr;
};

}  // namespace kq
