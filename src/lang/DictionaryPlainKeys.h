// Keys boxed by the run-time's own Int32 and String box classes, whose hash
// and equality can be read from the boxed value: the same hash VariantHash
// gives and the same answer VariantEqual gives for two boxes of one such
// class, without asking the class for its methods on every key.
#pragma once

#include <cstdint>
#include <cstring>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecordText.h"
#include "lang/Variant.h"
#include "lang/VariantHash.h"

namespace kq {

enum class PlainKey : uint8_t { kNone, kInt32, kString };

// The class of the last key asked about and its kind: a run of keys is
// mostly of one class, and it is then answered without a call.
struct PlainKeyClassMemo {
  RuntimeClass* keyClass;
  PlainKey kind;
};
extern PlainKeyClassMemo gLastPlainKeyClass;

// Looks the class up, remembered per class, and makes it the last one.
PlainKey PlainKeyOfClass(RuntimeClass* c);

// kNone for nil, arrays and every other class, and for a box class whose
// compiled description brings its own hash or conversion.
inline PlainKey PlainKeyOf(RuntimeObjectHeader* key) {
  if (!key) return PlainKey::kNone;
  if (key->classPtr == gLastPlainKeyClass.keyClass) return gLastPlainKeyClass.kind;
  return key->classPtr ? PlainKeyOfClass(key->classPtr) : PlainKey::kNone;
}

inline uint32_t PlainKeyHash(RuntimeObjectHeader* key, PlainKey kind) {
  if (kind == PlainKey::kInt32) return WholeNumberHash(static_cast<uint32_t>(reinterpret_cast<VariantBox<int32_t>*>(key)->value));
  return TextHash(reinterpret_cast<VariantBox<TULOstring>*>(key)->value);
}
// PlainKeyHash when it needs no conversion of the key's text, which could
// raise; false when it does.
inline bool PlainKeyHashInPlace(RuntimeObjectHeader* key, PlainKey kind, uint32_t* hash) {
  if (kind == PlainKey::kInt32) {
    *hash = PlainKeyHash(key, kind);
    return true;
  }
  return TextHashInPlace(reinterpret_cast<VariantBox<TULOstring>*>(key)->value, hash);
}
// Both keys of the one class whose kind is given.
bool PlainKeysEqual(RuntimeObjectHeader* a, RuntimeObjectHeader* b, PlainKey kind);

// A key found is nearly always spelt as it was stored: the same bytes in the
// same encoding are one text however the comparison reads them. Read a word
// at a time in place, as keys are short and calls would cost more than the
// reading.
inline bool SameText(TULOstring x, TULOstring y) {
  if (!x || !y || x->encoding != y->encoding || x->length != y->length) return false;
  const uint8_t* a = StringRecordText(x);
  const uint8_t* b = StringRecordText(y);
  uint32_t left = x->length;
  for (; left >= 4; left -= 4, a += 4, b += 4) {
    uint32_t wordA;
    uint32_t wordB;
    std::memcpy(&wordA, a, 4);
    std::memcpy(&wordB, b, 4);
    if (wordA != wordB) return false;
  }
  for (; left > 0; --left) {
    if (*a++ != *b++) return false;
  }
  return true;
}

// Two boxes of the run-time's String class spelt alike.
inline bool SameTextKeys(RuntimeObjectHeader* a, RuntimeObjectHeader* b) {
  return SameText(reinterpret_cast<VariantBox<TULOstring>*>(a)->value,
                  reinterpret_cast<VariantBox<TULOstring>*>(b)->value);
}

}  // namespace kq
