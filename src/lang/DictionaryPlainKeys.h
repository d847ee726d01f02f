// Keys boxed by the run-time's own Int32 and String box classes, whose hash
// and equality can be read from the boxed value: the same hash VariantHash
// gives and the same answer VariantEqual gives for two boxes of one such
// class, without asking the class for its methods on every key.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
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
// Both keys of the one class whose kind is given.
bool PlainKeysEqual(RuntimeObjectHeader* a, RuntimeObjectHeader* b, PlainKey kind);

}  // namespace kq
