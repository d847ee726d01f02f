#include "lang/DictionaryPlainKeys.h"

#include "kernel/containers/IntMap.h"
#include "lang/StringFunctions.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantHash.h"

namespace kq {
namespace {

// The hash and the conversion to the boxed type come from the box's own
// definition unless a compiled description of the class names others.
bool OwnOperators(RuntimeClass* c, BoxedKind kind, const char* typeCode) {
  return BoxDefinitionOf(c) == BoxedClassDefinition(kind) && !CompiledOperator(c, "Operator_Hash", "i4") &&
         !CompiledOperator(c, "Operator_Convert", typeCode);
}

PlainKey SearchPlainKey(RuntimeClass* c) {
  if (OwnOperators(c, kBoxedInt32, "i4")) return PlainKey::kInt32;
  if (OwnOperators(c, kBoxedString, "s")) return PlainKey::kString;
  return PlainKey::kNone;
}

// Remembered per class like the other per-class answers; the class of the
// last key answers without a probe, as a run of keys is mostly of one class.
PlainKey PlainKeyOfClass(RuntimeClass* c) {
  static RuntimeClass* lastClass = nullptr;
  static PlainKey lastKind = PlainKey::kNone;
  if (c == lastClass) return lastKind;
  static auto* known = new IntMap<uint8_t>;
  const auto key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c));
  uint8_t kind = 0;
  if (!known->Lookup(key, &kind)) {
    kind = static_cast<uint8_t>(SearchPlainKey(c));
    known->Set(key, kind);
  }
  lastClass = c;
  lastKind = static_cast<PlainKey>(kind);
  return lastKind;
}

template <typename Payload>
Payload PayloadOf(RuntimeObjectHeader* box) {
  return reinterpret_cast<VariantBox<Payload>*>(box)->value;
}

}  // namespace

PlainKey PlainKeyOf(RuntimeObjectHeader* key) {
  if (!key || !key->classPtr) return PlainKey::kNone;
  return PlainKeyOfClass(key->classPtr);
}

uint32_t PlainKeyHash(RuntimeObjectHeader* key, PlainKey kind) {
  if (kind == PlainKey::kInt32) return WholeNumberHash(static_cast<uint32_t>(PayloadOf<int32_t>(key)));
  return TextHash(PayloadOf<TULOstring>(key));
}

bool PlainKeysEqual(RuntimeObjectHeader* a, RuntimeObjectHeader* b, PlainKey kind) {
  if (kind == PlainKey::kInt32) return PayloadOf<int32_t>(a) == PayloadOf<int32_t>(b);
  return RuntimeStringCompare(PayloadOf<TULOstring>(a), PayloadOf<TULOstring>(b)) == 0;
}

}  // namespace kq
